/*
 * Checks the key points of a single drawn function and the intersections of two functions. Each
 * item is added to a DrawingDocument through normaliseFunction. The results are limited both to
 * the visible range passed in and to the item's own XMin..XMax range. xs rounds the x values, so
 * roots found numerically compare exactly.
 */
#include "document/item_key_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/drawing_document.h"
#include "document/function_row.h"
#include "engine/normaliser.h"

using namespace zel;

namespace {

struct ItemKeyPointsTest : ::testing::Test {
    DrawingDocument document;
    // When both bounds are "----", the item's points span the whole visible range, as the first
    // case below shows.
    void add(const std::string& expression, const char* xMax = "----", const char* xMin = "----", float a = 1.0f)
    {
        RowValues row = document.newRow();
        normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, xMax, xMin, a}, expression);
        ASSERT_TRUE(document.add(row));
    }
    static std::vector<double> xs(const std::vector<KeyPoint>& points)
    {
        std::vector<double> out;
        // Rounding to 1e-9 makes a computed root such as 1.9999999999 compare equal to 2.
        for (const KeyPoint& p : points) out.push_back(std::round(p.x * 1e9) / 1e9);
        return out;
    }
};

}  // namespace

TEST_F(ItemKeyPointsTest, TheItemsOwnRangeAndItsConstantTakePart)
{
    add("x^2-4");               // zeros -2, 2; minimum and y-intercept at 0
    add("x^2-4", "3", "0.5");   // drawn on [0.5, 3] only
    add("x^2-a", "----", "----", 9.0f);
    const XRange visible{-5, 5};
    // 0 appears twice because the minimum and the y-intercept are both reported at x = 0. The
    // points come out ordered by x.
    EXPECT_EQ(xs(itemKeyPoints(document.function(1), visible)), (std::vector<double>{-2, 0, 0, 2}));
    // On its own range [0.5, 3], only the zero at 2 remains; the minimum and intercept at 0 lie
    // outside it.
    EXPECT_EQ(xs(itemKeyPoints(document.function(2), visible)), (std::vector<double>{2}));
    // With a = 9 the function is x^2-9, so the zeros move to -3 and 3.
    EXPECT_EQ(xs(itemKeyPoints(document.function(3), visible)), (std::vector<double>{-3, 0, 0, 3}));
    // The visible range [-5, 0] does not meet [0.5, 3], so no point remains.
    EXPECT_TRUE(itemKeyPoints(document.function(2), XRange{-5, 0}).empty());
    // The drawn range is the overlap of [0.5, 3] with the visible [-5, 5].
    EXPECT_EQ(drawnRange(document.function(2), visible).from, 0.5);
    EXPECT_EQ(drawnRange(document.function(2), visible).to, 3);
}

TEST_F(ItemKeyPointsTest, IntersectionsKeepToBothRanges)
{
    add("x^2");
    add("x+2");
    add("x+2", "1", "-5");
    // x^2 = x+2 gives x^2-x-2 = 0, so x = -1 or x = 2.
    EXPECT_EQ(xs(itemIntersections(document.function(1), document.function(2), XRange{-5, 5})),
              (std::vector<double>{-1, 2}));
    // The third item ends at x = 1, so the crossing at 2 drops out.
    EXPECT_EQ(xs(itemIntersections(document.function(1), document.function(3), XRange{-5, 5})),
              (std::vector<double>{-1}));
    const std::vector<KeyPoint> points = itemIntersections(document.function(1), document.function(2), XRange{0, 5});
    ASSERT_EQ(points.size(), 1u);
    // Only x = 2 lies in [0, 5], where y = 2^2 = 4.
    EXPECT_NEAR(points[0].y, 4, 1e-9);
}
