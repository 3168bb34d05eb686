// The field numbers of the item table are known inside the document only:
// every other part of the program, its tests and the benchmarks read an
// item through the typed views. Checked on the files themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Use {
    std::string file;  // relative to the source tree
    int line = 0;
    std::string text;
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The folders that may know the field numbers: the document and its tests.
bool mayKnowFieldNumbers(const std::string& file)
{
    return startsWith(file, "src/document/") || startsWith(file, "tests/document/");
}

// Every line of src/, tests/ and bench/ that includes the header of the
// field numbers or names their namespace.
std::vector<Use> fieldNumberUses(const fs::path& root)
{
    static const std::regex header(R"(^\s*#\s*include\s*["<]document/item_fields\.h[">])");
    static const std::regex name(R"(\bfield\s*::|\bnamespace\s+(zel\s*::\s*)?field\b)");
    std::vector<Use> uses;
    for (const char* top : {"src", "tests", "bench"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                if (std::regex_search(text, header) || std::regex_search(text, name))
                    uses.push_back({rel, number, text});
            }
        }
    }
    return uses;
}

TEST(FieldNumbers, AreUsedByTheDocument)
{
    // The scan finds the document's own uses, so an empty result elsewhere
    // means something.
    int inDocument = 0;
    for (const Use& use : fieldNumberUses(ZEL_SOURCE_DIR))
        if (startsWith(use.file, "src/document/")) ++inDocument;
    EXPECT_GT(inDocument, 10);
}

TEST(FieldNumbers, AreKnownInsideTheDocumentOnly)
{
    std::vector<std::string> violations;
    for (const Use& use : fieldNumberUses(ZEL_SOURCE_DIR))
        if (!mayKnowFieldNumbers(use.file))
            violations.push_back(use.file + ":" + std::to_string(use.line) + ": " + use.text);
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

}  // namespace
