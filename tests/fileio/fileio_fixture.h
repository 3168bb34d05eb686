/*
 * Gives file tests a fresh temporary folder for each test, made in SetUp and deleted in TearDown,
 * plus helpers that write and read whole files as raw bytes and list the folder.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace zel::testing {

// A scratch folder, removed after the test.
struct ScratchFolder : ::testing::Test {
    std::filesystem::path dir;

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zel_fileio_XXXXXX").string();
        // mkdtemp fills in the trailing XXXXXX inside the buffer, so the string itself becomes the
        // folder's path; a failure stops the test in SetUp.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void write(const std::filesystem::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    static std::string read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder, sorted.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // Sorted so that comparisons do not depend on the order in which the directory yields its
        // entries.
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace zel::testing
