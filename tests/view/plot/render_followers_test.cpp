// zelgraph-render draws a document's tangent and area items as they follow
// their function: the tangent on its line, nothing where the function has
// no tangent, the area shaded.
#include <gtest/gtest.h>

#include "command_run.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/units.h"
#include "document/area_row.h"
#include "document/document_file.h"
#include "document/drawing_document.h"
#include "document/function_row.h"
#include "document/tangent_row.h"
#include "settings/settings_file.h"
#include "settings/view_settings.h"
#include "view/plot/view_transform.h"

using namespace zel;
namespace fs = std::filesystem;

namespace {

const Rgb kTangent = rgb(220, 0, 0);
bool isTangentRed(int r, int g, int b) { return r > 150 && g < 110 && b < 110; }
bool isGreenish(int r, int g, int b) { return g > r + 20 && g > b + 20; }
const Rgb kArea = rgb(0, 160, 0);
constexpr int kWidth = 320, kHeight = 240;

struct RenderFollowers : ::testing::Test {
    fs::path folder;
    ViewSettings settings;

    void SetUp() override
    {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("zel_render_followers_" + std::to_string(rd()));
        fs::create_directories(folder);
        settings.ShowFunc = 0;  // no legend: every coloured pixel is drawn by an item
        std::ofstream(folder / "view.ini", std::ios::binary) << settingsFileText(settings);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The picture of y = `function` with its tangent at 1 and, when asked,
    // its area from 0 to 2.
    QImage render(const char* function, bool withArea)
    {
        DrawingDocument document;
        RowValues row = document.newRow();
        EXPECT_FALSE(normaliseFunction(row, FunctionAttributes{0, static_cast<float>(rgb(0, 0, 200)), 1, "----", "----", 1},
                                       function));
        EXPECT_TRUE(document.add(row));
        EXPECT_TRUE(document.add(tangentItemRow(2, TangentFields{1, "1", kTangent})));
        if (withArea) {
            AreaFields area;
            area.firstItem = 1;
            area.fromText = "0";
            area.toText = "2";
            area.color = kArea;
            EXPECT_TRUE(document.add(areaRow(3, area)));
        }
        EXPECT_TRUE(saveDocument(document.table(), folder / "d.qv").ok());
        const zel::testing::CommandRun r = zel::testing::runCommand(
            "cd '" + folder.string() + "' && timeout 60 '" + std::string(ZELGRAPH_RENDER) +
            "' d.qv out.png --size 320x240 --settings view.ini 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        return QImage(QString::fromStdString((folder / "out.png").string()));
    }
    // Whether a pixel within 2 of the coordinates (x, y) is of the tangent's
    // red (the line is smoothed: its pixels are shades of it).
    bool redNear(const QImage& image, double x, double y) const
    {
        const ViewTransform t(kWidth * kTwipsPerPixel, kHeight * kTwipsPerPixel, settings.gridStep(),
                              settings.OriginShiftX, settings.OriginShiftY);
        const SurfacePoint p = t.toSurface(x, y);
        const int px = static_cast<int>(p.x / kTwipsPerPixel), py = static_cast<int>(p.y / kTwipsPerPixel);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                if (!image.valid(px + dx, py + dy)) continue;
                const QRgb c = image.pixel(px + dx, py + dy);
                if (isTangentRed(qRed(c), qGreen(c), qBlue(c))) return true;
            }
        return false;
    }
    static int count(const QImage& image, bool (*match)(int r, int g, int b))
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (match(qRed(c), qGreen(c), qBlue(c))) ++n;
            }
        return n;
    }
};

TEST_F(RenderFollowers, TheTangentAndTheAreaAreDrawnFromTheFunction)
{
    const QImage square = render("x^2", true);
    ASSERT_FALSE(square.isNull());
    // y = 2x - 1 passes (0, -1) and (2, 3); y = 3x - 2 of x^3 does not.
    EXPECT_TRUE(redNear(square, 0, -1));
    EXPECT_TRUE(redNear(square, 2, 3));
    EXPECT_GT(count(square, isGreenish), 100);

    const QImage cube = render("x^3", false);
    EXPECT_TRUE(redNear(cube, 0, -2));
    EXPECT_FALSE(redNear(cube, 0, -1));
    EXPECT_EQ(count(cube, isGreenish), 0);

    // No tangent at a corner: the item draws nothing.
    EXPECT_EQ(count(render("abs(x-1)", false), isTangentRed), 0);
}

}  // namespace
