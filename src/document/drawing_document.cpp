/*
 * Keeps the item table as the one copy of the drawing and routes every edit through methods that
 * record the current table in the undo history, change it and then notify each listener once. add
 * and change build the new table on a copy and check that tangents and areas name function items
 * before them before swapping it in, so a refused row leaves the drawing and its history as they
 * were. A polyline built segment by segment is recorded once, at startItem; growItem and
 * finishItem rewrite the same row without recording. Undo and redo hand the current table to the
 * history and take back the one it returns.
 */
#include "document/drawing_document.h"
#include "document/item_fields.h"

#include "document/following_items.h"

#include <stdexcept>
#include <utility>

namespace zel {

bool isAcceptedFunctionRow(const RowValues& row)
{
    // A row counts as accepted when its Used field, at index Used - 1 because fields are 1-based,
    // is a number of at least 1; normaliseFunction writes 1 there on acceptance and clearItemRow
    // writes 0.
    return row[field::Used - 1].number() >= 1;
}

RowValues DrawingDocument::newRow() const
{
    RowValues row;
    const int next = count() + 1;
    // When every one of the kRows rows is in use there is no row after the last item, so a blank
    // row is given instead of the leftovers the table keeps there.
    if (next > kRows) return blankRow();
    for (int f = 1; f <= kFields; ++f) row[static_cast<std::size_t>(f - 1)] = table_.at(next, f);
    return row;
}

RowValues DrawingDocument::blankRow()
{
    RowValues row;
    // Field 1 is an empty text here too, unlike clearItemRow, which sets it to a 16-bit 0.
    for (Value& v : row) v = Value::text({});
    return row;
}

bool DrawingDocument::add(const RowValues& row)
{
    if (full()) return false;
    const int item = count() + 1;
    // An item that follows functions is taken only where they are functions
    // before it; what it draws is derived here, not by its maker.
    ItemTable next = table_;
    // The new row sits at count() + 1 in the copy, the row after the last item, which
    // deriveFollower accepts.
    next.setRow(item, row);
    int badField = 0;
    std::string why;
    // The field at fault and its reason are not passed on; add only reports false.
    if (!followedItemsValid(next, item, badField, why)) return false;
    deriveFollower(next, item);
    // Recorded only once the row is accepted, so a refused add leaves no undo step.
    history_.record(table_);
    table_ = std::move(next);
    // The table gains its list line only after the swap; deriveFollower never touches list lines.
    table_.appendItemLine();
    notify(DrawingChange::Kind::Added, item);
    return true;
}

void DrawingDocument::change(int item, const RowValues& row)
{
    if (item < 1 || item > count()) throw std::out_of_range("item " + std::to_string(item));
    ItemTable next = table_;
    next.setRow(item, row);
    int badField = 0;
    std::string why;
    if (!followedItemsValid(next, item, badField, why))
        throw std::invalid_argument("item " + std::to_string(item) + ": " + why);
    history_.record(table_);
    table_ = std::move(next);
    table_.refreshLine(item);
    // Its followers change with it in the same step; a function changed
    // into a curve that is no function takes them with it.
    if (isFunctionKind(table_.kind(item))) refreshFollowers(table_, item);
    else deleteFollowers(table_, item);
    // The changed item may itself be a tangent or area: setRow put the editor's values into its
    // derived fields, so they are computed again from its function and its line refreshed once
    // more.
    if (!followedItems(table_, item).empty()) {
        deriveFollower(table_, item);
        table_.refreshLine(item);
    }
    notify(DrawingChange::Kind::Changed, item);
}

void DrawingDocument::setHidden(int item, bool hidden)
{
    if (item < 1 || item > count()) throw std::out_of_range("item " + std::to_string(item));
    // Hiding is its own undo step, like every other change.
    history_.record(table_);
    table_.setHidden(item, hidden);  // the list line stays as it is
    notify(DrawingChange::Kind::Hidden, item);
}

void DrawingDocument::remove(int item)
{
    if (item < 1 || item > count()) throw std::out_of_range("item " + std::to_string(item));
    history_.record(table_);
    deleteWithFollowers(table_, item);  // its tangents and areas go with it
    notify(DrawingChange::Kind::Deleted, item);
}

void DrawingDocument::clearAll()
{
    history_.record(table_);
    table_.clearAll();
    notify(DrawingChange::Kind::Cleared, 0);
}

void DrawingDocument::replace(ItemTable drawing)
{
    history_.record(table_);
    // The drawing is taken as it is: no follower check or derivation happens here.
    table_ = std::move(drawing);
    notify(DrawingChange::Kind::Replaced, 0);
}

bool DrawingDocument::startItem(const RowValues& row)
{
    if (full()) return false;
    // Recorded before the row is set, so the single undo step for the whole polyline brings back
    // the drawing without it.
    history_.record(table_);
    const int item = count() + 1;
    table_.setRow(item, row);
    table_.appendItemLine();
    notify(DrawingChange::Kind::Growing, item);
    return true;
}

void DrawingDocument::growItem(int item, const RowValues& row)
{
    if (item < 1 || item > count()) throw std::out_of_range("item " + std::to_string(item));
    // No history record: each segment belongs to the step startItem recorded.
    table_.setRow(item, row);
    table_.refreshLine(item);
    notify(DrawingChange::Kind::Growing, item);
}

void DrawingDocument::finishItem(int item, const RowValues& row)
{
    if (item < 1 || item > count()) throw std::out_of_range("item " + std::to_string(item));
    table_.setRow(item, row);
    table_.refreshLine(item);
    // Reported as Added once complete, the same kind add reports.
    notify(DrawingChange::Kind::Added, item);
}

bool DrawingDocument::undo()
{
    // The history gets the current table and gives back the one to restore, or nothing when there
    // is no step.
    std::optional<ItemTable> previous = history_.undo(table_);
    if (!previous) return false;
    table_ = std::move(*previous);
    notify(DrawingChange::Kind::Restored, 0);
    return true;
}

bool DrawingDocument::redo()
{
    std::optional<ItemTable> next = history_.redo(table_);
    if (!next) return false;
    table_ = std::move(*next);
    notify(DrawingChange::Kind::Restored, 0);
    return true;
}

RowValues DrawingDocument::row(int item) const
{
    if (item < 1 || item > count()) throw std::out_of_range("item " + std::to_string(item));
    RowValues values;
    for (int f = 1; f <= kFields; ++f) values[static_cast<std::size_t>(f - 1)] = table_.at(item, f);
    return values;
}

void DrawingDocument::subscribe(Listener listener)
{
    listeners_.push_back(std::move(listener));
}

void DrawingDocument::notify(DrawingChange::Kind kind, int item)
{
    const DrawingChange change{kind, item};
    // A listener may subscribe another one; the copy keeps this round stable.
    const std::vector<Listener> listeners = listeners_;
    // A listener subscribed during this round is first called on the next change.
    for (const Listener& l : listeners) l(change);
}

}  // namespace zel
