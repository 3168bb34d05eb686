#pragma once

#include <functional>
#include <random>

namespace zel {

class ItemTable;
class MessageBoxes;
class StandardDialogs;

// What the document windows work on: the drawing, the dialogs they ask
// through, the random generator of the start colours, and the main window's
// drawing operations.
struct DocumentContext {
    ItemTable& items;
    StandardDialogs& dialogs;
    MessageBoxes& messages;
    std::mt19937& random;
    std::function<void()> addFunc;  // draw the item just appended (AddFunc)
    std::function<void()> reDraw;   // repaint everything (ReDraw)
    // The conic and polyline dialogs, once they exist: add a new item, or
    // change item i. While empty, their buttons stay disabled.
    std::function<void()> addConic;
    std::function<void()> addPolyline;
    std::function<void(int item)> changeConic;
    std::function<void(int item)> changePolyline;
};

}  // namespace zel
