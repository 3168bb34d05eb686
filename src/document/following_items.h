#pragma once

// Items that follow a function item: tangents, and areas made by the area
// page. Such an item keeps the item numbers of its function items; what it
// draws and its list line are derived from them as they are now. The
// references always point at function items earlier in the drawing (an
// item is made after the functions it follows, and rows only ever move up
// together), so deleting an item never moves the function it follows.

#include "document/item_table.h"

#include <string>
#include <vector>

namespace zel {

// The function items row `row` follows (none for every other item).
std::vector<int> followedItems(const ItemTable& table, int row);

// The items (1..count) that follow item `function`, in row order.
std::vector<int> followersOf(const ItemTable& table, int function);

// Rewrites what row `row` derives from its function items (a row that
// follows nothing is left as it is). Row `row` may be the row after the last
// item (one being added); the list line is not touched.
void deriveFollower(ItemTable& table, int row);

// Derives every follower of item `function` again and refreshes their list
// lines; every follower of every item for refreshAllFollowers.
void refreshFollowers(ItemTable& table, int function);
void refreshAllFollowers(ItemTable& table);

// Deletes item `item` (1..count) and every item that follows it; the
// references of the later items are renumbered to the rows they move to.
void deleteWithFollowers(ItemTable& table, int item);

// Deletes the followers of item `function` alone (it is no longer a
// function), renumbering as above.
void deleteFollowers(ItemTable& table, int function);

// A program that stores areas but does not know they follow a function
// keeps their references as they were while it deletes or edits items, so
// an area read from a file is taken to follow its function items only where
// each reference still names a function item before it whose display text
// is the one the area stored with it. Otherwise the references are dropped
// (the area is drawn as stored, which its texts allow): true when they were.
bool dropStaleAreaReferences(ItemTable& table, int row);

// Whether row `row` (an item of the table) may be taken as it stands: each
// item it follows is a function item before it. False with the field at
// fault and a Chinese description of what is wrong otherwise.
bool followedItemsValid(const ItemTable& table, int row, int& badField, std::string& why);

}  // namespace zel
