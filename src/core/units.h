#pragma once

namespace zel {

// Surface positions are twips: 15 to a logical pixel, 567 taken as one
// centimetre, 20 to a point.
inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kTwipsPerCm = 567.0;
inline constexpr double kTwipsPerPoint = 20.0;

}  // namespace zel
