// The layering of the source tree, checked on the files themselves: which
// folder may include which, no cycle between folders, and no widget header
// in the model folders (they must build and test without a display).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string file;   // relative to src/
    int line = 0;
    std::string target; // as written between the quotes or angle brackets
    bool quoted = false;
};

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<Include> scanIncludes(const fs::path& src)
{
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> result;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (std::regex_search(text, m, directive))
                result.push_back({rel, number, m[2].str(), m[1].str() == "\""});
        }
    }
    return result;
}

// The folders a model folder may include from (besides itself).
const std::map<std::string, std::set<std::string>>& modelLayers()
{
    static const std::map<std::string, std::set<std::string>> layers{
        {"core", {}},
        {"fileio", {"core"}},
        {"engine", {"core"}},
        {"document", {"core", "fileio", "engine"}},
        {"settings", {"core", "fileio", "engine"}},
        {"tools", {"core", "engine"}},
        {"view/surface", {"core"}},
        {"view/plot", {"core", "engine", "document", "settings", "tools", "view/surface"}},
    };
    return layers;
}

// The widget headers Qt installs (empty in a build without Qt Widgets).
std::set<std::string> widgetHeaders()
{
    std::set<std::string> names;
#ifdef ZEL_QT_WIDGETS_DIR
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ZEL_QT_WIDGETS_DIR, ec))
        names.insert(entry.path().filename().string());
#endif
    return names;
}

class IncludeGraph : public ::testing::Test {
protected:
    void SetUp() override { includes_ = scanIncludes(fs::path(ZEL_SOURCE_DIR) / "src"); }
    std::vector<Include> includes_;
};

TEST_F(IncludeGraph, FindsTheSources)
{
    EXPECT_GT(includes_.size(), 50u);
}

TEST_F(IncludeGraph, ModelFoldersIncludeOnlyTheLayersBelowThem)
{
    std::vector<std::string> violations;
    for (const Include& inc : includes_) {
        if (!inc.quoted) continue;
        const auto layer = modelLayers().find(folderOf(inc.file));
        if (layer == modelLayers().end()) continue;
        const std::string target = folderOf(inc.target);
        if (target == layer->first || layer->second.count(target)) continue;
        violations.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target);
    }
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

TEST_F(IncludeGraph, ModelFoldersIncludeNoWidgetHeader)
{
    const std::set<std::string> widgets = widgetHeaders();
    std::vector<std::string> violations;
    for (const Include& inc : includes_) {
        if (inc.quoted || !modelLayers().count(folderOf(inc.file))) continue;
        const std::string name = inc.target.substr(inc.target.rfind('/') + 1);
        if (inc.target.rfind("QtWidgets", 0) == 0 || widgets.count(name))
            violations.push_back(inc.file + ":" + std::to_string(inc.line) + " includes <" + inc.target + ">");
    }
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

TEST_F(IncludeGraph, FoldersFormNoCycle)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& inc : includes_) {
        if (!inc.quoted) continue;
        const std::string from = folderOf(inc.file);
        const std::string to = folderOf(inc.target);
        if (from != to && !to.empty()) edges[from].insert(to);
    }
    // Depth-first search; a grey folder met again closes a cycle.
    std::map<std::string, int> colour;  // 0 white, 1 grey, 2 black
    std::vector<std::string> path;
    std::vector<std::string> cycles;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        colour[node] = 1;
        path.push_back(node);
        for (const std::string& next : edges[node]) {
            if (colour[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                cycles.push_back(cycle + next);
            } else if (colour[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        colour[node] = 2;
    };
    std::vector<std::string> nodes;
    for (const auto& [node, targets] : edges) nodes.push_back(node);
    for (const std::string& node : nodes)
        if (colour[node] == 0) visit(node);
    EXPECT_TRUE(cycles.empty()) << ::testing::PrintToString(cycles);
}

}  // namespace
