#include "view/plot/implicit_plot.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zel {

namespace {

constexpr double kPixel = kTwipsPerPixel;

// The work of one trace: values at pixel corners, crossings by edge, and
// the segments between crossings.
class Trace {
public:
    Trace(const ImplicitTracer::Function& f, const ViewTransform& t) : f_(f), t_(t)
    {
        // The pixel grid is lined up with the origin, so the axes and the
        // lines through the origin fall on cell edges.
        const double ox = t.originX() / kPixel, oy = t.originY() / kPixel;
        const double margin = CurveSampler::kMargin / kPixel;
        const int c = ImplicitTracer::kCoarseCell;
        x0_ = ox - c * std::ceil((ox + margin) / c);
        y0_ = oy - c * std::ceil((oy + margin) / c);
        columns_ = static_cast<int>(std::ceil((t.width() / kPixel + margin - x0_) / c));
        rows_ = static_cast<int>(std::ceil((t.height() / kPixel + margin - y0_) / c));
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // The value at grid corner (i, j) in pixels from the grid's corner.
    double valueAt(double i, double j) const
    {
        const CoordinatePoint p = t_.toCoordinates((x0_ + i) * kPixel, (y0_ + j) * kPixel);
        const double v = f_(p.x, p.y);
        return std::isfinite(v) ? v : std::nan("");
    }

    void coarseRow(int row, std::vector<double>& above, std::vector<double>& below)
    {
        const int c = ImplicitTracer::kCoarseCell;
        for (int col = 0; col < columns_; ++col)
            cell(col * c, row * c, c, above[static_cast<std::size_t>(col)],
                 above[static_cast<std::size_t>(col) + 1], below[static_cast<std::size_t>(col) + 1],
                 below[static_cast<std::size_t>(col)]);
    }

    CurvePieces pieces() const;

private:
    static bool positive(double v) { return v >= 0; }

    // Corners v0 (i, j), v1 (i + s, j), v2 (i + s, j + s), v3 (i, j + s).
    void cell(int i, int j, int s, double v0, double v1, double v2, double v3)
    {
        const double v[4] = {v0, v1, v2, v3};
        int finite = 0, pos = 0;
        for (double x : v) {
            if (!std::isnan(x)) {
                ++finite;
                if (positive(x)) ++pos;
            }
        }
        if (finite == 0) return;
        const bool mixedSigns = pos != 0 && pos != finite;
        const bool domainEdge = finite != 4;
        if (!mixedSigns && !(domainEdge && finite >= 1)) return;
        // A saddle: the signs alternate around the cell (branches cross or
        // pass close).
        const bool saddle = finite == 4 && positive(v0) == positive(v2) && positive(v1) == positive(v3) &&
                            positive(v0) != positive(v1);
        const int h = s / 2;
        if (s <= ImplicitTracer::kLeafCell && (s <= 1 || !saddle) && leaf(i, j, v, s)) return;
        const double top = valueAt(i + h, j), right = valueAt(i + s, j + h), bottom = valueAt(i + h, j + s),
                     left = valueAt(i, j + h), centre = valueAt(i + h, j + h);
        cell(i, j, h, v0, top, centre, left);
        cell(i + h, j, h, top, v1, right, centre);
        cell(i + h, j + h, h, centre, right, v2, bottom);
        cell(i, j + h, h, left, centre, bottom, v3);
    }

    // Whether the chord between two crossings of a cell lies close to the
    // curve: the value at its middle measured against the slope of the
    // function over the cell. Two branches passing through one cell fail.
    bool straightEnough(const SurfacePoint& a, const SurfacePoint& b, const double v[4], int s) const
    {
        const double middle = valueAt((a.x + b.x) / 2 / kPixel - x0_, (a.y + b.y) / 2 / kPixel - y0_);
        const double gx = ((v[1] + v[2]) - (v[0] + v[3])) / (2 * s), gy = ((v[3] + v[2]) - (v[0] + v[1])) / (2 * s);
        return !std::isnan(middle) && std::abs(middle) <= 0.25 * std::hypot(gx, gy);
    }

    // The crossing on the edge from grid point a to b (one leaf cell
    // apart, a before b), its index among the points; -1 when there is none.
    int crossing(int ai, int aj, int bi, int bj, double va, double vb)
    {
        if (std::isnan(va) || std::isnan(vb) || positive(va) == positive(vb)) return -1;
        // By its start, direction and length (a leaf is one or two pixels).
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ai)) << 34) ^
                                  (static_cast<std::uint64_t>(static_cast<std::uint32_t>(aj)) << 2) ^
                                  (bi != ai ? 2u : 0u) ^ (bi - ai + bj - aj > 1 ? 1u : 0u);
        if (const auto found = index_.find(key); found != index_.end()) return found->second;
        int id = -1;
        if (const auto p = root(ai, aj, bi, bj, va, vb)) {
            id = static_cast<int>(points_.size());
            points_.push_back(*p);
            links_.emplace_back(-1, -1);
        }
        index_.emplace(key, id);
        return id;
    }

    std::optional<SurfacePoint> root(int ai, int aj, int bi, int bj, double va, double vb) const
    {
        const auto at = [&](double u) { return SurfacePoint{(x0_ + ai + u * (bi - ai)) * kPixel,
                                                            (y0_ + aj + u * (bj - aj)) * kPixel}; };
        if (va == 0) return at(0);
        if (vb == 0) return at(1);
        // False position with the Illinois halving: a few steps reach a
        // ten-thousandth of a pixel on a smooth curve.
        double a = 0, b = 1, fa = va, fb = vb;
        for (int k = 0; k < 24 && std::abs(b - a) > 1e-4; ++k) {
            const double c = b - fb * (b - a) / (fb - fa);
            const double fc = valueAt(ai + c * (bi - ai), aj + c * (bj - aj));
            if (std::isnan(fc)) return std::nullopt;
            if (fc == 0) return at(c);
            if (positive(fc) != positive(fb)) {
                a = b;
                fa = fb;
            } else {
                fa /= 2;
            }
            b = c;
            fb = fc;
        }
        // A pole: the function grows where its sign turns.
        if (std::abs(fb) > std::max(std::abs(va), std::abs(vb))) return std::nullopt;
        return at(b);
    }

    void link(int a, int b)
    {
        if (a < 0 || b < 0 || a == b) return;
        auto add = [this](int from, int to) {
            auto& l = links_[static_cast<std::size_t>(from)];
            if (l.first < 0) l.first = to;
            else if (l.second < 0) l.second = to;
        };
        add(a, b);
        add(b, a);
    }

    // Joins the crossings of a leaf cell; false (nothing joined) when a
    // cell larger than a pixel should be halved once more.
    bool leaf(int i, int j, const double v[4], int s)
    {
        // Edges: 0 top (c0-c1), 1 right (c1-c2), 2 bottom (c3-c2), 3 left (c0-c3).
        const int e[4] = {crossing(i, j, i + s, j, v[0], v[1]), crossing(i + s, j, i + s, j + s, v[1], v[2]),
                          crossing(i, j + s, i + s, j + s, v[3], v[2]), crossing(i, j, i, j + s, v[0], v[3])};
        std::vector<int> found;
        for (int k : e)
            if (k >= 0) found.push_back(k);
        if (found.size() == 2) {
            if (s > 1 && std::isfinite(v[0] + v[1] + v[2] + v[3]) &&
                !straightEnough(points_[static_cast<std::size_t>(found[0])],
                                points_[static_cast<std::size_t>(found[1])], v, s))
                return false;
            link(found[0], found[1]);
        } else if (found.size() == 4) {
            if (s > 1) return false;
            const double centre = valueAt(i + s / 2.0, j + s / 2.0);
            if (std::isnan(centre)) return true;
            if (positive(centre) == positive(v[0])) {
                link(e[0], e[1]);
                link(e[2], e[3]);
            } else {
                link(e[3], e[0]);
                link(e[1], e[2]);
            }
        }
        return true;
    }

    const ImplicitTracer::Function& f_;
    ViewTransform t_;
    double x0_ = 0, y0_ = 0;
    int columns_ = 0, rows_ = 0;
    std::unordered_map<std::uint64_t, int> index_;
    std::vector<SurfacePoint> points_;
    std::vector<std::pair<int, int>> links_;
};

CurvePieces Trace::pieces() const
{
    CurvePieces out;
    std::vector<bool> used(points_.size(), false);
    const auto walk = [&](int start) {
        CurvePiece piece;
        int previous = -1, current = start;
        while (current >= 0 && !used[static_cast<std::size_t>(current)]) {
            used[static_cast<std::size_t>(current)] = true;
            piece.push_back(points_[static_cast<std::size_t>(current)]);
            const auto& l = links_[static_cast<std::size_t>(current)];
            const int next = l.first != previous ? l.first : l.second;
            previous = current;
            current = next;
        }
        // A closed loop ends where it began.
        if (current >= 0 && current == start && piece.size() > 2) piece.push_back(piece.front());
        if (piece.size() >= 2) out.push_back(std::move(piece));
    };
    // Open chains from their ends first, then the loops.
    for (std::size_t k = 0; k < points_.size(); ++k) {
        const auto& l = links_[k];
        if (!used[k] && (l.first < 0) != (l.second < 0)) walk(static_cast<int>(k));
    }
    for (std::size_t k = 0; k < points_.size(); ++k)
        if (!used[k] && links_[k].first >= 0) walk(static_cast<int>(k));
    return out;
}

}  // namespace

ImplicitTracer::ImplicitTracer(Function f, const ViewTransform& transform) : f_(std::move(f)), transform_(transform) {}

std::optional<CurvePieces> ImplicitTracer::trace(const CurveSampler::Progress& keepGoing) const
{
    Trace t(f_, transform_);
    const int c = kCoarseCell;
    std::vector<double> above(static_cast<std::size_t>(t.columns()) + 1), below(above.size());
    for (int col = 0; col <= t.columns(); ++col) above[static_cast<std::size_t>(col)] = t.valueAt(col * c, 0);
    for (int row = 0; row < t.rows(); ++row) {
        for (int col = 0; col <= t.columns(); ++col)
            below[static_cast<std::size_t>(col)] = t.valueAt(col * c, (row + 1) * c);
        t.coarseRow(row, above, below);
        std::swap(above, below);
        if (keepGoing && row % 8 == 7 && !keepGoing(static_cast<double>(row) / t.rows())) return std::nullopt;
    }
    return t.pieces();
}

CurvePieces ImplicitTracer::trace() const { return *trace(nullptr); }

}  // namespace zel
