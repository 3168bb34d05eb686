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
    // Curves that are not graphs of a function, kept as the text typed.
    ImplicitCurve = 40,
    ParametricCurve = 41,
    PolarCurve = 42,
    InequalityRegion = 43,
    // The shaded region under a graph (or between two) with its integral.
    AreaRegion = 50,
    // The tangent line of a function item at a typed x0, following it.
    Tangent = 51,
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
constexpr bool isCurveKind(ItemKind kind)
{
    return kindNumber(kind) >= kindNumber(ItemKind::ImplicitCurve) &&
           kindNumber(kind) <= kindNumber(ItemKind::InequalityRegion);
}
constexpr bool isKnownKind(ItemKind kind)
{
    return isFunctionKind(kind) || isConicKind(kind) || kind == ItemKind::Polyline || kind == ItemKind::Point ||
           isCurveKind(kind) || kind == ItemKind::AreaRegion || kind == ItemKind::Tangent;
}

// A kind written as its number, as the file holds it.
inline std::ostream& operator<<(std::ostream& os, ItemKind kind) { return os << kindNumber(kind); }

}  // namespace zel
