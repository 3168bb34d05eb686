// The derivative of a piecewise definition stored in a drawing: the primed
// text is kept as typed and read back to the same function.
#include "document/document_file.h"
#include "document/function_row.h"
#include "document/item_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zel {
namespace {

TEST(PiecewiseDerivativeRow, ReadsBackAsTheSameDerivative)
{
    ItemTable t;
    parseFunction(t, 1, 0, 255.0f, 1, "----", "----", "", "", 1.0f, "({x^2, x<1; 2x-1, x>=1})'");
    ASSERT_EQ(t.used(1), 1);
    t.appendItemLine();
    const std::string text = documentText(t);
    ItemTable read;
    const DocumentResult r = readDocument(text, read);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(read.lines(), (std::vector<std::string>{"y=({x^2, x<1; 2*x-1, x>=1})'"}));
    // Smooth at 1: the derivative has its value there.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-1, -2}, {0.5, 1}, {1, 2}, {3, 2}})
        EXPECT_EQ(evaluateItemAt(read, 1, x), std::optional<double>(y)) << "x = " << x;
    EXPECT_EQ(documentText(read), text);

    // A corner: no value at 0, after reading as before.
    ItemTable corner;
    parseFunction(corner, 1, 0, 255.0f, 1, "----", "----", "", "", 1.0f, "({-x, x<0; x, x>=0})'");
    corner.appendItemLine();
    ItemTable cornerRead;
    ASSERT_TRUE(readDocument(documentText(corner), cornerRead).ok());
    EXPECT_EQ(evaluateItemAt(cornerRead, 1, 0), std::nullopt);
    EXPECT_EQ(evaluateItemAt(cornerRead, 1, -2), std::optional<double>(-1));
}

}  // namespace
}  // namespace zel
