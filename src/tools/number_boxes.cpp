/*
 * Reads each box as a constant expression in order, stopping at the first failure with that box's
 * message and no values; results print negative zero as 0.
 */
#include "tools/number_boxes.h"

#include "core/number_text.h"
#include "engine/normaliser.h"

namespace zel {

CheckedBoxes checkBoxes(const std::vector<NumberBox>& boxes)
{
    CheckedBoxes checked;
    for (const NumberBox& box : boxes) {
        const std::optional<double> value = constantExpressionValue(box.text);
        if (!value) {
            checked.values.clear();
            checked.refusal = ToolMessage{kNumberErrorTitle, box.badText};
            return checked;
        }
        checked.values.push_back(*value);
    }
    return checked;
}

std::string resultNumberText(double v)
{
    return formatNumber(v == 0 ? 0.0 : v);
}

}  // namespace zel
