#pragma once

// Definite integrals of a function of x as the graph shows it: adaptive
// Gauss-Kronrod quadrature (7-point Gauss, 15-point Kronrod) with error
// control, split where the function jumps, has a pole or has no value at a
// single point, so that an integrable singularity (1/sqr(x) at 0) is
// integrated to the end and a divergent one (1/x at 0, tan at pi/2) is
// told as such, never given as a number.

#include "engine/key_points.h"

#include <vector>

namespace zel {

struct IntegralResult {
    enum class Status {
        Value,      // the integral exists: value and area are set
        Divergent,  // it diverges at a singularity inside or at an end
        NoValue,    // the function has no value on a part of the interval
    };
    Status status = Status::NoValue;
    double value = 0;  // the integral from a to b (negative when a > b and f > 0)
    double area = 0;   // the integral of |f| between a and b, never negative
    // Where the integral diverges (Divergent): one place of the trouble.
    double singularAt = 0;
};

// The relative accuracy aimed at where the integrand can be resolved in
// double precision.
inline constexpr double kIntegralTolerance = 1e-12;

// The integral of f from a to b (finite). `breaks` are places where f may
// jump (the ends of a piecewise function's pieces): the integral is split
// there.
IntegralResult integrate(const RealFunction& f, double a, double b, const std::vector<double>& breaks = {});

}  // namespace zel
