#pragma once

#include "document/worksheet_content.h"

namespace zel {

// A function's properties for the worksheet's table, as the 函数性质 page
// shows them: the analysis over the item's own x range when it has one,
// else over the picture's x range. Safe on any thread.
ItemFacts analysisFacts();

}  // namespace zel
