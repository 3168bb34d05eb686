#pragma once

#include "settings/view_settings.h"
#include "view/surface/surface.h"

namespace zel {

// A point in coordinate units (y grows upwards).
struct CoordinatePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const CoordinatePoint&, const CoordinatePoint&) = default;
};

// The one mapping between coordinate units and surface twips: the origin is
// the centre of a W x H surface and one unit is GridStep centimetres
// (GridStep x 567 twips). It holds no state of its own beyond the three
// numbers it is built from; build a fresh one whenever the surface size or
// the settings may have changed.
class ViewTransform {
public:
    ViewTransform(double surfaceWidth, double surfaceHeight, double gridStep, double shiftX = 0, double shiftY = 0)
        : width_(surfaceWidth), height_(surfaceHeight), gridStep_(gridStep), shiftX_(shiftX), shiftY_(shiftY)
    {
    }
    // The transform of a surface at its current size under the given settings.
    static ViewTransform of(const Surface& surface, const ViewSettings& settings)
    {
        return ViewTransform(surface.width(), surface.height(), settings.gridStep(), settings.OriginShiftX,
                             settings.OriginShiftY);
    }

    double width() const { return width_; }
    double height() const { return height_; }
    double gridStep() const { return gridStep_; }
    // Twips per coordinate unit.
    double unit() const { return gridStep_ * kTwipsPerCm; }
    // The surface position of the origin: the surface centre, moved by the
    // session's shift of the view.
    double originX() const { return width_ / 2 + shiftX_; }
    double originY() const { return height_ / 2 + shiftY_; }
    double shiftX() const { return shiftX_; }
    double shiftY() const { return shiftY_; }

    // (W/2 + x*u, H/2 - y*u).
    SurfacePoint toSurface(double x, double y) const
    {
        return {originX() + x * unit(), originY() - y * unit()};
    }
    // ((sx - W/2) / 567 / GridStep, (H/2 - sy) / 567 / GridStep).
    CoordinatePoint toCoordinates(double sx, double sy) const
    {
        return {(sx - originX()) / kTwipsPerCm / gridStep_, (originY() - sy) / kTwipsPerCm / gridStep_};
    }

    // The shift that keeps the coordinate point under `pointer` where it is
    // when the unit becomes `gridStep` centimetres (zooming about the pointer).
    SurfacePoint shiftZoomedAbout(SurfacePoint pointer, double gridStep) const
    {
        const double ratio = gridStep / gridStep_;
        return {pointer.x - (pointer.x - originX()) * ratio - width_ / 2,
                pointer.y - (pointer.y - originY()) * ratio - height_ / 2};
    }

private:
    double width_;
    double height_;
    double gridStep_;
    double shiftX_;
    double shiftY_;
};

}  // namespace zel
