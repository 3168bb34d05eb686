// A drawing with a tangent and an area survives the recovery file: read
// back with its references and what they derive.
#include "document/recovery_file.h"

#include <gtest/gtest.h>

#include "document/area_row.h"
#include "document/document_file.h"
#include "document/drawing_document.h"
#include "document/function_row.h"
#include "document/tangent_row.h"

#include <cstdlib>
#include <filesystem>

using namespace zel;
namespace fs = std::filesystem;

namespace {

TEST(FollowingRecovery, TangentAndAreaComeBackFollowingTheirFunction)
{
    // mkdtemp replaces the trailing XXXXXX in place, so after a successful call the pattern string
    // names the directory it created; a null result means no directory was made.
    std::string pattern = (fs::temp_directory_path() / "zel_following_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    DrawingDocument document;
    RowValues row = document.newRow();
    // The assertion expects no error result from normaliseFunction, so x^2 went into the row and
    // item 1 is a function.
    ASSERT_FALSE(normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, "----", "----", 1}, "x^2"));
    ASSERT_TRUE(document.add(row));
    // Row 2 is a tangent that follows item 1 at x0 = 1.
    ASSERT_TRUE(document.add(tangentItemRow(2, TangentFields{1, "1", rgb(220, 0, 0)})));
    AreaFields area;
    area.firstItem = 1;
    area.fromText = "0";
    area.toText = "2";
    // Row 3 is the area under item 1 from 0 to 2.
    ASSERT_TRUE(document.add(areaRow(3, area)));
    {
        RecoveryFile recovery(dir);
        ASSERT_TRUE(recovery.write(document.table()).ok());
        ItemTable recovered;
        const DocumentResult r = loadDocument(recovery.path(), recovered);
        ASSERT_TRUE(r.ok()) << r.message;
        // Both the list lines and the whole document text must come back unchanged.
        EXPECT_EQ(recovered.lines(), document.lines());
        EXPECT_EQ(documentText(recovered), documentText(document.table()));

        // Recovered, the items still follow the function.
        DrawingDocument again;
        again.replace(recovered);
        RowValues cube = again.row(1);
        ASSERT_FALSE(normaliseFunction(cube, FunctionAttributes{0, 255.0f, 1, "----", "----", 1}, "x^3"));
        again.change(1, cube);
        // With item 1 now x^3, the tangent at x0 = 1 has slope 3*1^2 = 3 through (1, 1), so 1 =
        // 3*1 + c gives c = -2.
        EXPECT_EQ(again.lines()[1], "切线 y=3x-2 (x0=1)");
        // The area follows the new function: the integral of x^3 from 0 to 2 is 2^4/4 = 4.
        EXPECT_EQ(again.lines()[2], "面积 ∫[0,2] (x^3) dx = 4");
    }
    // The inner block has already closed, so the recovery object no longer exists when its
    // directory is removed.
    fs::remove_all(dir);
}

}  // namespace
