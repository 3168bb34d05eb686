#pragma once

// An item made from a text as the function editor's expression box takes
// it (today's y = f(x) and bare f(x), implicit, parametric and polar curves,
// inequality regions), with the look the editor gives a new item: shown,
// width 1, a = 1, the default range, and a start colour. Scripts that build
// a picture without a document use it.

#include "document/item_table.h"
#include "document/start_colour.h"

#include <optional>
#include <random>
#include <string>

namespace zel {

// Appends the item for `typed` after the table's last item, in `colour`.
// `typed` is the text as the box hands it on: blanks around it taken off and
// letters made small. On a refusal the table is left as it was and the
// reason comes back, one line.
std::optional<std::string> appendTypedItem(ItemTable& table, const std::string& typed, Rgb colour);

// The start colour of the next new item: one that stands out from the
// picture and from the shown items of the table (see pickStartColour).
Rgb nextStartColour(std::mt19937& random, const ItemTable& table, const PictureColours& picture);

}  // namespace zel
