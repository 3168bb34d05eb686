#pragma once

#include <vector>

#include "view/surface/surface.h"
#include "view/plot/view_transform.h"

namespace zel {

// Distance between two neighbouring points of a traced branch, twips, along
// either surface axis.
inline constexpr double kBranchStep = 60;

enum class Lead { Horizontal, Vertical };

// How the distance e of a branch from the figure's axis grows with the
// distance s run along the lead axis from the vertex (coordinate units).
enum class BranchForm {
    Hyperbola,    // e = b sqrt((1 + s/a)^2 - 1)
    Parabola,     // e = sqrt(2 a s), a being |p|
    EllipseHalf,  // e = b sqrt(1 - (1 - s/a)^2), s up to a (the centre)
};

// One branch of a conic section: from its vertex on the figure's axis it
// runs to one side along the lead axis, and its two mirror halves move away
// from the axis as it goes. Everything in coordinate units.
struct ConicBranch {
    Lead lead = Lead::Horizontal;
    BranchForm form = BranchForm::Hyperbola;
    double vertex = 0;   // lead coordinate of the vertex
    int direction = 1;   // +1: the branch lies towards growing lead coordinates
    double axis = 0;     // cross coordinate of the figure's axis
    double a = 1;        // semi-axis along the lead axis; |p| for a parabola
    double b = 1;        // semi-axis across it (unused for a parabola)

    // e at a distance s >= 0 from the vertex (infinity when it overflows).
    double distanceAt(double along) const;
    // The s where e is reached, for 0 <= e; maxAlong() from maxDistance() on.
    double alongAt(double distance) const;
    // The end of the branch: infinity, or a for a half ellipse.
    double maxAlong() const;
    // The largest e: infinity, b for a half ellipse, 0 for a degenerate
    // hyperbola or parabola that lies on its axis.
    double maxDistance() const;
};

using BranchPiece = std::vector<SurfacePoint>;

// The parts of the two mirror halves of `branch` that lie on the surface
// grown by `margin` twips on every side, in surface twips, each from the end
// nearer the vertex outwards. Neighbouring points are at most kBranchStep
// apart along either surface axis (the steep and the flat parts of a curve
// are followed alike), and no point lies outside the grown surface. Only
// the part of the branch that can reach the surface is walked: it is solved
// for, so the work is bounded by the surface size whatever the numbers (a
// vertex at 1e300 costs what one on the screen does). A half that misses
// the surface gives no piece.
std::vector<BranchPiece> visibleHalves(const ConicBranch& branch, const ViewTransform& view, double margin);

}  // namespace zel
