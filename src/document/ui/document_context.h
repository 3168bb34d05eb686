#pragma once

#include <functional>
#include <random>
#include <utility>

#include "core/colour.h"
#include "document/start_colour.h"

namespace zel {

class DrawingDocument;
class MessageBoxes;
class StandardDialogs;

// What the document windows work on: the drawing (every change goes
// through it, and whoever draws or keeps the recovery file follows its
// "changed" notification), the dialogs they ask through and the random
// generator of the start colours.
struct DocumentContext {
    DrawingDocument& document;
    StandardDialogs& dialogs;
    MessageBoxes& messages;
    std::mt19937& random;
    // The conic, polyline and point dialogs, once they exist: add a new item, or
    // change item i. While empty, their buttons stay disabled.
    std::function<void()> addConic;
    std::function<void()> addPolyline;
    std::function<void(int item)> changeConic;
    std::function<void(int item)> changePolyline;
    // The picture's background, grid and axis colours, which a new item's
    // start colour stands out from; the defaults while empty.
    std::function<PictureColours()> pictureColours;
    // The point dialog: add a point, or change point i.
    std::function<void()> addPoint;
    std::function<void(int item)> changePoint;
};

}  // namespace zel
