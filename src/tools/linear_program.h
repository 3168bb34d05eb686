#pragma once

// Linear programming over a region of linear inequalities: the corners of
// the region exactly (fractions), and the largest and smallest value of an
// objective z = a*x + b*y + c over it, with where each is taken.

#include "engine/curve_input.h"
#include "tools/linear_form.h"
#include "tools/rational.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

struct ExactPoint {
    Rational x, y;
    friend bool operator==(const ExactPoint&, const ExactPoint&) = default;
};

// "(3/2, 5/2)".
std::string exactPointText(const ExactPoint& p);

struct RegionCorners {
    enum class Status { Ok, NotLinear, TooLarge };
    Status status = Status::Ok;
    std::vector<LinearCondition> conditions;
    // The region (with its boundary) holds no point.
    bool empty = false;
    // It reaches arbitrarily far in some direction.
    bool bounded = true;
    // The corners in order around the region.
    std::vector<ExactPoint> vertices;
};

// The conditions of a region reading; NotLinear when one of them is not a
// linear inequality, TooLarge when a fraction outgrew 64 bits.
RegionCorners regionCorners(const CurveReading& region);

struct Objective {
    LinearForm form;      // z = a*x + b*y + c
    std::string display;  // "2*x+3*y"
};
// "z=2x+3y" (the "z=" may be left out); no value, with a reason, when it is
// not linear in x and y.
std::optional<Objective> readObjective(std::string_view typed, std::string* problem = nullptr);

struct Extreme {
    // The value is taken (at the vertices below, or along a whole edge
    // between the first two).
    bool exists = false;
    // Not attained: the region goes on for ever that way ("无最大值"), or
    // the best point lies on a strict boundary (the value is approached).
    bool unbounded = false;
    bool approachedOnly = false;
    Rational value;
    std::vector<ExactPoint> at;  // one vertex, or the two ends of an edge
};

struct ObjectiveResult {
    Extreme maximum, minimum;
};
ObjectiveResult optimise(const RegionCorners& region, const Objective& objective);

// The lines a report shows: the corners, then for an objective its
// maximum and minimum ("最大值 z = 12，在 (4, 0) 处取得", "无最大值").
std::vector<std::string> regionReport(const RegionCorners& region, const std::optional<Objective>& objective);

// The number text of a fraction in the reports.
std::string exactNumberText(const Rational& r);

}  // namespace zel
