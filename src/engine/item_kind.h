#pragma once

#include <ostream>

namespace zel {

// The kind of an item, by the number a drawing's row stores for it (the
// normaliser classifies functions into the first four). A row read from a
// file may hold a number that is none of these; it stays that number.
enum class ItemKind : int {
    PlainX = 0,
    Constant = 1,
    Algebraic = 2,
    WithFunction = 3,
    Circle = 11,
    Ellipse = 12,
    HyperbolaX = 13,
    HyperbolaY = 14,
    ParabolaX = 15,
    ParabolaY = 16,
    Polyline = 20,
    Point = 30,
};

constexpr int kindNumber(ItemKind kind) { return static_cast<int>(kind); }

constexpr bool isFunctionKind(ItemKind kind)
{
    return kindNumber(kind) >= kindNumber(ItemKind::PlainX) && kindNumber(kind) <= kindNumber(ItemKind::WithFunction);
}
constexpr bool isConicKind(ItemKind kind)
{
    return kindNumber(kind) >= kindNumber(ItemKind::Circle) && kindNumber(kind) <= kindNumber(ItemKind::ParabolaY);
}
constexpr bool isKnownKind(ItemKind kind)
{
    return isFunctionKind(kind) || isConicKind(kind) || kind == ItemKind::Polyline || kind == ItemKind::Point;
}

// A kind written as its number, as the file holds it.
inline std::ostream& operator<<(std::ostream& os, ItemKind kind) { return os << kindNumber(kind); }

}  // namespace zel
