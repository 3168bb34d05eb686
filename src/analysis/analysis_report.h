#pragma once

// The analysis written out: Chinese text lines as a textbook writes them
// (the panel and the command line show the same lines) and one JSON object
// for programs.

#include "analysis/function_analysis.h"

#include <string>
#include <vector>

namespace zel::analysis {

// A number as exactly as it is known: "π/3", else its short decimal.
std::string numberText(double v);
// "[-5π/12 + kπ, π/12 + kπ]", "(-∞, 1)", "R".
std::string intervalText(const IntervalEntry& e);
// "-π/6 + kπ/2", "kπ", "1.5 + 2k"; with `stepFirst` "2kπ + π".
std::string familyText(double base, double step, bool stepFirst = false);

// One line per property, in the textbook's order, each "名称：内容".
struct ReportLine {
    std::string label;  // "定义域"
    std::string text;   // "(-∞, 1) ∪ (1, +∞)"
};
std::vector<ReportLine> reportLines(const FunctionAnalysis& a);

// The same as one JSON object (see the manual for its keys).
std::string reportJson(const FunctionAnalysis& a);

}  // namespace zel::analysis
