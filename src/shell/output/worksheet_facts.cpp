/*
 * Supplies an ItemFacts callable that runs the function analysis for one item over an x interval
 * and turns each report line into a label/text fact.
 */
#include "shell/output/worksheet_facts.h"

#include "analysis/analysis_report.h"
#include "analysis/function_analysis.h"
#include "document/item_key_points.h"

namespace zel {

ItemFacts analysisFacts()
{
    return [](const FunctionItem& item, XRange visible) {
        std::vector<ItemFact> facts;
        const std::optional<double> xMin = item.xMin(), xMax = item.xMax();
        const bool restricted = xMin.has_value() || xMax.has_value();
        // An item with its own xMin or xMax uses drawnRange as its window, and a missing bound
        // falls back to that window's end. Otherwise the picture's visible range is used
        // unchanged.
        const XRange window = restricted ? drawnRange(item, visible) : visible;
        const double from = restricted ? xMin.value_or(window.from) : window.from;
        const double to = restricted ? xMax.value_or(window.to) : window.to;
        // An empty or reversed interval, such as xMin 3 with xMax 1, yields no facts. The negated
        // test also rejects NaN bounds.
        if (!(from < to)) return facts;
        const analysis::FunctionAnalysis result = analysis::analyseFunction(item.evaluatorText(), from, to, restricted);
        for (const analysis::ReportLine& line : analysis::reportLines(result)) facts.push_back({line.label, line.text});
        return facts;
    };
}

}  // namespace zel
