// The layering of the source tree, checked on the files themselves: which
// folder may include which, no cycle between folders, and no widget header
// in the model folders (they must build and test without a display).
//
// From the top: app (main and the start-up sequence) -> view (the main
// window) -> the dialogs of each part (*/ui, shell/output) -> widgets (the
// shared widget pieces) -> the model folders.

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
        {"settings", {"core", "fileio"}},
        {"tools", {"core", "engine"}},
        {"analysis", {"core", "engine"}},
        {"view/surface", {"core"}},
        {"view/plot", {"core", "engine", "document", "settings", "tools", "view/surface"}},
    };
    return layers;
}

bool isUnder(const std::string& folder, const std::string& root)
{
    return folder == root || folder.rfind(root + "/", 0) == 0;
}

// The dialogs of each part: above the shared widget pieces, below the main
// window.
const std::set<std::string>& uiFolders()
{
    static const std::set<std::string> folders{"document/ui", "settings/ui", "tools/ui", "shell/ui", "shell/output"};
    return folders;
}

// Widget-free folders above the model that may include only these (besides
// themselves): the shared widget pieces show no drawing and know no
// dialog, and the shell's file rules need only the leaf libraries.
const std::map<std::string, std::set<std::string>>& lowerWidgetLayers()
{
    static const std::map<std::string, std::set<std::string>> layers{
        {"widgets", {"core", "fileio", "engine", "document", "settings", "tools"}},
        {"shell", {"core", "fileio"}},
    };
    return layers;
}

// Why an include of `target`'s folder from `from`'s folder breaks the
// layering of the widget folders; empty when it does not.
std::string widgetLayerBreak(const std::string& from, const std::string& target)
{
    if (from == target) return {};
    if (isUnder(target, "app") && !isUnder(from, "app")) return "only app includes app";
    if (const auto layer = lowerWidgetLayers().find(from); layer != lowerWidgetLayers().end())
        return layer->second.count(target) ? std::string() : from + " includes only " + ::testing::PrintToString(layer->second);
    if (uiFolders().count(from) && target == "view") return "a dialog folder includes no main-window header";
    return {};
}

std::vector<std::string> widgetLayerViolations(const std::vector<Include>& includes)
{
    std::vector<std::string> violations;
    for (const Include& inc : includes) {
        if (!inc.quoted) continue;
        const std::string why = widgetLayerBreak(folderOf(inc.file), folderOf(inc.target));
        if (!why.empty())
            violations.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target + " (" + why + ")");
    }
    return violations;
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

TEST_F(IncludeGraph, EveryFolderHasALayer)
{
    std::vector<std::string> unplaced;
    for (const Include& inc : includes_) {
        const std::string folder = folderOf(inc.file);
        const bool placed = modelLayers().count(folder) || lowerWidgetLayers().count(folder) ||
                            uiFolders().count(folder) || folder == "view" || isUnder(folder, "app");
        if (!placed) unplaced.push_back(inc.file);
    }
    EXPECT_TRUE(unplaced.empty()) << ::testing::PrintToString(unplaced);
}

TEST_F(IncludeGraph, EveryDialogFolderExists)
{
    for (const std::string& folder : uiFolders())
        EXPECT_TRUE(fs::is_directory(fs::path(ZEL_SOURCE_DIR) / "src" / folder)) << folder;
}

TEST_F(IncludeGraph, WidgetFoldersIncludeOnlyTheLayersBelowThem)
{
    const std::vector<std::string> violations = widgetLayerViolations(includes_);
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

struct LayerCase {
    const char* file;
    const char* target;
    bool allowed;
};

class WidgetLayerRule : public ::testing::TestWithParam<LayerCase> {};

TEST_P(WidgetLayerRule, JudgesOneInclude)
{
    const LayerCase& c = GetParam();
    const std::vector<std::string> violations = widgetLayerViolations({{c.file, 1, c.target, true}});
    EXPECT_EQ(violations.empty(), c.allowed) << c.file << " -> " << c.target << ": "
                                            << ::testing::PrintToString(violations);
}

INSTANTIATE_TEST_SUITE_P(
    Includes, WidgetLayerRule,
    ::testing::Values(
        // The shared pieces stand on the model alone.
        LayerCase{"widgets/a.cpp", "widgets/b.h", true}, LayerCase{"widgets/a.cpp", "engine/normaliser.h", true},
        LayerCase{"widgets/a.cpp", "settings/width_rule.h", true},
        LayerCase{"widgets/a.cpp", "document/ui/document_context.h", false},
        LayerCase{"widgets/a.cpp", "shell/ui/program_info.h", false},
        LayerCase{"widgets/a.cpp", "shell/output/print_page.h", false},
        LayerCase{"widgets/a.cpp", "view/main_window.h", false},
        LayerCase{"widgets/a.cpp", "view/surface/surface.h", false},
        LayerCase{"widgets/a.cpp", "view/plot/drawing.h", false},
        LayerCase{"widgets/a.cpp", "app/startup/desk_commands.h", false},
        // The dialog folders: widgets, models and the drawing, never the
        // main window or the program.
        LayerCase{"document/ui/a.cpp", "widgets/color_box.h", true},
        LayerCase{"tools/ui/a.cpp", "document/ui/document_context.h", true},
        LayerCase{"shell/output/a.cpp", "view/plot/drawing.h", true},
        LayerCase{"settings/ui/a.cpp", "view/main_window.h", false},
        LayerCase{"shell/ui/a.cpp", "app/startup/start_up_sequence.h", false},
        // The main window and the program.
        LayerCase{"view/a.cpp", "tools/ui/tool_commands.h", true},
        LayerCase{"view/a.cpp", "app/startup/desk_commands.h", false},
        LayerCase{"view/plot/a.cpp", "app/a.h", false}, LayerCase{"app/main.cpp", "view/main_window.h", true},
        LayerCase{"app/main.cpp", "app/startup/start_up_sequence.h", true},
        LayerCase{"app/startup/a.cpp", "app/b.h", true},
        // The shell's file rules.
        LayerCase{"shell/a.cpp", "core/units.h", true}, LayerCase{"shell/a.cpp", "widgets/message_boxes.h", false}));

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
