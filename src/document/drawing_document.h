#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/item_table.h"
#include "document/item_views.h"
#include "document/undo_history.h"

namespace zel {

// One change of the drawing, as the document reports it.
struct DrawingChange {
    enum class Kind {
        Added,     // an item appended as the last one (`item` is its number)
        Changed,   // item `item` replaced by an editor
        Hidden,    // item `item` hidden or shown
        Deleted,   // item `item` deleted (with its tangents and areas); the later ones moved up
        Cleared,   // every item removed
        Replaced,  // a whole drawing opened or recovered
        Growing,   // item `item`, the last one, a polyline being built: one more segment
        Restored,  // an earlier or later drawing brought back by undo or redo
    };
    Kind kind;
    int item = 0;
};

// The drawing: the item table with its list lines, the one owner of both.
// Every change goes through it and is reported once, after the table has
// changed, to every listener in the order they subscribed (the main window
// writes the recovery file and then follows with the picture; the list
// window shows the new lines).
class DrawingDocument {
public:
    using Listener = std::function<void(const DrawingChange&)>;

    const ItemTable& table() const { return table_; }
    int count() const { return table_.count(); }
    bool empty() const { return table_.count() == 0; }
    bool full() const { return table_.full(); }
    const std::vector<std::string>& lines() const { return table_.lines(); }

    // Typed views of item i (1..count).
    ItemView item(int i) const { return {table_, i}; }
    FunctionItem function(int i) const { return {table_, i}; }
    ConicItem conic(int i) const { return {table_, i}; }
    PolylineItem polyline(int i) const { return {table_, i}; }
    PointItem point(int i) const { return {table_, i}; }

    // A blank row for a new item (the row after the last one) or for a
    // change (every field an empty text), for an editor to fill.
    RowValues newRow() const;
    static RowValues blankRow();

    // The changes. add is refused (false) when the drawing holds 128 items,
    // or for a tangent or area whose function items are not functions
    // before it. Items that follow a function (tangents, areas) are derived
    // from it as it is now: on add, and again whenever change rewrites the
    // function, in the same step. remove deletes an item's followers with
    // it and keeps every other reference pointing at its item. change throws
    // std::invalid_argument for a tangent or area row whose function items
    // are not functions before it.
    bool add(const RowValues& row);
    void change(int item, const RowValues& row);
    void setHidden(int item, bool hidden);
    void remove(int item);
    void clearAll();
    void replace(ItemTable drawing);  // open and recover

    // Undo and redo: every change above is one step (a polyline built one
    // segment at a time is one step from its start); a step brings the whole
    // drawing back and is reported as Restored. False when there is none.
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

    // A polyline built one segment at a time is in the drawing from its
    // first segment on: startItem appends it (false when the drawing holds
    // 128 items) and growItem replaces it, both reported as Growing;
    // finishItem replaces it once it is complete and reports it Added.
    bool startItem(const RowValues& row);
    void growItem(int item, const RowValues& row);
    void finishItem(int item, const RowValues& row);

    // All 138 fields of item i (1..count), for an editor to change.
    RowValues row(int item) const;

    void subscribe(Listener listener);

private:
    void notify(DrawingChange::Kind kind, int item);

    ItemTable table_;
    UndoHistory history_;
    std::vector<Listener> listeners_;
};

}  // namespace zel
