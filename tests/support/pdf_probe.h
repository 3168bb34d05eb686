#pragma once

// What the PDF tools of poppler-utils read from a PDF file: the words with
// their boxes, the sizes of its fonts, whether its fonts are embedded and
// its raster images.

#include <QString>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace zel::testing {

// Runs a shell command; its standard output (and whether it exited with 0).
inline std::string commandOutput(const std::string& command, bool* ok = nullptr)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (ok) *ok = false;
        return out;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    if (ok) *ok = status == 0;
    return out;
}

inline std::string quoted(const QString& path)
{
    return "'" + path.toStdString() + "'";
}

// The text of the PDF in reading order (pdftotext).
inline std::string pdfText(const QString& path)
{
    return commandOutput("pdftotext -enc UTF-8 " + quoted(path) + " - 2>/dev/null");
}

// The text without its blanks: how pdftotext spaces a line depends on the
// fonts' measures (it may read "① y = x" as "①y=x").
inline std::string withoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// A word and its box on the page, in points from the top left corner.
struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PdfWord> pdfWords(const QString& path)
{
    const std::string html = commandOutput("pdftotext -bbox -enc UTF-8 " + quoted(path) + " - 2>/dev/null");
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()),
                         std::stod((*it)[4].str())});
    return words;
}

// The sizes (points) of the text runs on the page (pdftohtml's font list
// at zoom 1, whole points).
inline std::vector<int> pdfTextSizes(const QString& path)
{
    const std::string xml = commandOutput("pdftohtml -xml -i -q -zoom 1 -stdout " + quoted(path) + " 2>/dev/null");
    static const std::regex fontLine(R"re(<fontspec id="[0-9]+" size="(-?[0-9]+)")re");
    std::vector<int> sizes;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), fontLine); it != std::sregex_iterator(); ++it)
        sizes.push_back(std::stoi((*it)[1].str()));
    return sizes;
}

// The lines of pdffonts' table (after its two heading lines): one per font.
inline std::vector<std::string> pdfFontLines(const QString& path)
{
    const std::string table = commandOutput("pdffonts " + quoted(path) + " 2>/dev/null");
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (int line = 0; start < table.size(); ++line) {
        const std::size_t end = std::min(table.find('\n', start), table.size());
        if (line >= 2 && end > start) lines.push_back(table.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// How many raster images the PDF holds (pdfimages -list).
inline int pdfImageCount(const QString& path)
{
    const std::string list = commandOutput("pdfimages -list " + quoted(path) + " 2>/dev/null");
    int lines = 0;
    for (const char c : list) lines += c == '\n';
    return std::max(0, lines - 2);
}

// The horizontal resolution (pixels per inch on paper) of the PDF's first
// raster image; 0 without one.
inline double pdfImageResolution(const QString& path)
{
    const std::string list = commandOutput("pdfimages -list " + quoted(path) + " 2>/dev/null");
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    std::size_t start = 0;
    for (int line = 0; start < list.size(); ++line) {
        const std::size_t end = std::min(list.find('\n', start), list.size());
        if (line == 2) {
            std::vector<std::string> fields;
            std::size_t i = start;
            while (i < end) {
                while (i < end && list[i] == ' ') ++i;
                std::size_t j = i;
                while (j < end && list[j] != ' ') ++j;
                if (j > i) fields.push_back(list.substr(i, j - i));
                i = j;
            }
            return fields.size() > 12 ? std::stod(fields[12]) : 0;
        }
        start = end + 1;
    }
    return 0;
}

inline bool havePopplerTools()
{
    bool ok = false;
    commandOutput("command -v pdftotext pdffonts pdfimages pdftohtml >/dev/null 2>&1", &ok);
    return ok;
}

}  // namespace zel::testing
