/*
 * Keeps two bounded stacks of whole tables. record pushes onto the undo side and clears the redo
 * side. undo and redo take the top of one side and push the caller's current table onto the other,
 * so repeated undo and redo walk back and forth through the same drawings.
 */
#include "document/undo_history.h"

#include <utility>

namespace zel {

void UndoHistory::push(std::deque<ItemTable>& side, const ItemTable& table, std::size_t depth)
{
    // With depth 0, nothing is kept: record stores nothing and undo and redo always return
    // nothing.
    if (depth == 0) return;
    // The oldest entries are trimmed from the front: with depth 100, the 101st push drops the
    // first one.
    side.push_back(table);
    while (side.size() > depth) side.pop_front();
}

void UndoHistory::record(const ItemTable& before)
{
    push(undo_, before, depth_);
    // A new change after some undos starts a new branch, so the drawings that could have been
    // redone no longer apply.
    redo_.clear();
}

std::optional<ItemTable> UndoHistory::undo(const ItemTable& current)
{
    if (undo_.empty()) return std::nullopt;
    ItemTable previous = std::move(undo_.back());
    undo_.pop_back();
    // When the redo side is full, pushing the current table drops its oldest entry.
    push(redo_, current, depth_);
    return previous;
}

std::optional<ItemTable> UndoHistory::redo(const ItemTable& current)
{
    if (redo_.empty()) return std::nullopt;
    ItemTable next = std::move(redo_.back());
    redo_.pop_back();
    push(undo_, current, depth_);
    return next;
}

void UndoHistory::clear()
{
    undo_.clear();
    redo_.clear();
}

}  // namespace zel
