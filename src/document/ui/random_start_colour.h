#pragma once

#include "core/colour.h"

namespace zel {

struct DocumentContext;

// A new item's start colour: a random palette colour that stands out from
// the picture and from the items already drawn.
Rgb randomStartColour(const DocumentContext& context);

}  // namespace zel
