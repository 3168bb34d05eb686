#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "document/item_table.h"

namespace zel {

// The drawings before (undo) and after (redo) the current one, each kept
// whole: a drawing is at most 128 rows, rows never written cost nothing, and
// the copies share every row a step did not change.
// At most `depth` drawings are kept on either side; the oldest goes first.
class UndoHistory {
public:
    static constexpr std::size_t kDefaultDepth = 100;

    explicit UndoHistory(std::size_t depth = kDefaultDepth) : depth_(depth) {}

    // The drawing as it was before a change; the redo side is dropped.
    void record(const ItemTable& before);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }

    // The drawing to go back (or forward) to, the current one kept on the
    // other side; nothing when there is none.
    std::optional<ItemTable> undo(const ItemTable& current);
    std::optional<ItemTable> redo(const ItemTable& current);

    void clear();

private:
    static void push(std::deque<ItemTable>& side, const ItemTable& table, std::size_t depth);

    std::size_t depth_;
    std::deque<ItemTable> undo_;
    std::deque<ItemTable> redo_;
};

}  // namespace zel
