#pragma once

// Runs a shell command line and keeps what it prints on its standard output
// and how it exited: the tests of the command-line programs share it.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace zel::testing {

struct CommandRun {
    std::string out;
    int status = -1;  // the exit code; -1 when it did not exit normally
};

inline CommandRun runCommand(const std::string& command)
{
    CommandRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace zel::testing
