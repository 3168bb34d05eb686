/*
 * Tests exactForm, which turns a double into a short symbolic text (a fraction, a multiple or
 * fraction of π, a surd, a logarithm, a power of e, or a rational plus one such term) and returns
 * no value when none fits, and exactAndDecimal, which pairs that text with a rounded decimal. The
 * cases pin both sides: textbook values must come back with the exact spelling, while values moved
 * off a form by a few parts in 1e11 must stay plain decimals.
 */
#include "core/exact_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace zel;

namespace {
// Built with acos and exp so that every case below starts from the same doubles that a computation
// of π and e would give.
const double pi = std::acos(-1.0);
const double e = std::exp(1.0);
}  // namespace

TEST(ExactForm, RecognisesTheTextbookForms)
{
    // The expected texts fix the layout too: a minus sign leads the whole form (-5π/6), a sum is
    // spaced as "1 + √3", a sum over a denominator is bracketed as "(1 + √5)/2", and an improper
    // fraction stays improper (123456.5 gives 246913/2).
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {5, "5"},
        {-12, "-12"},
        {0.75, "3/4"},
        {1.0 / 3, "1/3"},
        {-2.0 / 7, "-2/7"},
        {997.0 / 1000, "997/1000"},
        {123456.5, "246913/2"},
        {pi, "π"},
        {-pi, "-π"},
        {2 * pi, "2π"},
        {pi / 3, "π/3"},
        {-5 * pi / 6, "-5π/6"},
        {7 * pi / 12, "7π/12"},
        {pi / 24, "π/24"},
        {std::sqrt(2.0) / 2, "√2/2"},
        {-std::sqrt(2.0) / 2, "-√2/2"},
        {std::sqrt(3.0), "√3"},
        {2 * std::sqrt(3.0) / 3, "2√3/3"},
        {3 * std::sqrt(2.0), "3√2"},
        {std::sqrt(2.0 / 3.0), "√6/3"},
        {1 + std::sqrt(3.0), "1 + √3"},
        {2 - std::sqrt(3.0), "2 - √3"},
        {std::sqrt(3.0) - 1, "√3 - 1"},
        {-1 - std::sqrt(2.0), "-1 - √2"},
        {(1 + std::sqrt(5.0)) / 2, "(1 + √5)/2"},
        {(std::sqrt(3.0) - 1) / 2, "(√3 - 1)/2"},
        {pi / 2 - 1, "π/2 - 1"},
        {1 + pi / 4, "1 + π/4"},
        {std::log(2.0), "ln2"},
        {-std::log(3.0), "-ln3"},
        {std::log(2.0) / 2, "ln2/2"},
        {std::log10(2.0), "lg2"},
        {2 - 2 * std::log(2.0), "2 - 2ln2"},
        {e, "e"},
        {e * e, "e^2"},
        {1 / e, "1/e"},
        {2 / e, "2/e"},
        {-4 * std::exp(-2.0), "-4/e^2"},
        {std::sqrt(e), "√e"},
        {1 / (2 * e), "1/(2e)"},
        {std::exp(1.0 / 3), "e^(1/3)"},
    };
    for (const auto& [value, text] : cases) {
        // ASSERT_TRUE leaves the test at the first value with no form, so the dereference below
        // never touches an empty optional.
        const auto form = exactForm(value);
        ASSERT_TRUE(form.has_value()) << text;
        EXPECT_EQ(*form, text) << value;
    }
}

// A value that lies near a form but not on it, within the reach of a
// careless tolerance, stays a decimal.
TEST(ExactForm, NearMissesStayDecimal)
{
    // Most cases sit within 1e-8 to 5e-12 of a form. The rest are short typed decimals, tiny
    // magnitudes, or values too large to carry a fraction.
    const double cases[] = {
        pi / 3 + 1e-9,
        std::sqrt(2.0) / 2 * (1 + 1e-11),
        0.333333333,  // typed as a decimal, not 1/3
        0.7071067811,
        1.0 / 3 + 1e-10,
        pi * (1 + 5e-12),
        std::sqrt(2.0) + 1e-8,
        std::log(2.0) * (1 + 1e-11),
        e * (1 + 1e-11),
        1 + std::sqrt(3.0) + 1e-10,
        pi / 2 - 1 + 1e-10,
        0.1234567,
        1e-20,
        -3e-9,
        1.0 / 1009,  // denominator beyond the search
        123456789012.5,
        983016.7791652,  // near many fractions with denominators ≤ 1000
        std::pow(7.06, 7.06),
        pi * 1e5 + 0.3,
    };
    for (double v : cases) EXPECT_FALSE(exactForm(v).has_value()) << v << " read as " << exactForm(v).value_or("");
    // NaN and infinity have no form at all.
    EXPECT_FALSE(exactForm(std::nan("")).has_value());
    EXPECT_FALSE(exactForm(INFINITY).has_value());
}

// Sweeping the families: every multiple kπ/12 and every a√b/c is found, and
// the same values moved by one part in 1e10 never are.
TEST(ExactForm, FamiliesAreFoundAndTheirNeighboursAreNot)
{
    // k runs over ±4π in steps of π/12. Zero is skipped because scaling 0 by 1 + 1e-10 leaves it
    // at 0, which is still the form "0", so the neighbour checks could not pass.
    for (int k = -48; k <= 48; ++k) {
        if (k == 0) continue;
        const double v = k * pi / 12;
        EXPECT_TRUE(exactForm(v).has_value()) << k;
        // The shift is relative. For k = 4 (π/3 ≈ 1.0472), a factor of 1 - 3e-11 moves the value
        // by about 3e-11, and it must still be rejected.
        EXPECT_FALSE(exactForm(v * (1 + 1e-10)).has_value()) << k;
        EXPECT_FALSE(exactForm(v * (1 - 3e-11)).has_value()) << k;
    }
    // b covers small square-free radicands and c covers denominators 1 to 6; for example b = 6 and
    // c = 3 gives √6/3.
    for (int b : {2, 3, 5, 6, 7}) {
        for (int c = 1; c <= 6; ++c) {
            const double v = std::sqrt(static_cast<double>(b)) / c;
            EXPECT_TRUE(exactForm(v).has_value()) << b << "/" << c;
            EXPECT_FALSE(exactForm(v * (1 + 1e-10)).has_value()) << b << "/" << c;
        }
    }
}

TEST(ExactForm, ExactAndDecimalText)
{
    // " ≈ " and a decimal of six significant digits, with trailing zeros dropped, are appended
    // only when a form is found that a short decimal does not already show. So 0.75 stays "0.75"
    // even though its form is 3/4, and -0.0 prints as "0".
    const std::pair<double, const char*> cases[] = {
        {pi / 3, "π/3 ≈ 1.0472"},
        {-std::sqrt(2.0) / 2, "-√2/2 ≈ -0.707107"},
        {1.0 / 3, "1/3 ≈ 0.333333"},
        {std::log(2.0), "ln2 ≈ 0.693147"},
        {0.75, "0.75"},  // a short terminating decimal is exact already
        {3, "3"},
        {-0.0, "0"},
        {0.1234567, "0.123457"},
        {7.0625, "7.0625"},
        {-0.49999999999999994, "-0.5"},  // -1/2 a rounding away
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(exactAndDecimal(value), text) << value;
}
