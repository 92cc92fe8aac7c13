// Zoom steps, the zoom counter and the scroll bars of the sketch canvas.
#include "shapes/ShapeSketch.h"
#include "SketchTestSupport.h"

namespace cv {
namespace {

TEST(SketchZoom, ZoomOutAtTheFirstStepDoesNothing)
{
    ShapeSketch sketch;
    EXPECT_FALSE(sketch.zoomOut());
    EXPECT_EQ(sketch.zoomCounter(), 1);
    EXPECT_EQ(sketch.canvasTwips(), QSizeF(5535, 4785));
}

TEST(SketchZoom, ZoomInGrowsTheCanvasByATenthAndOpensTheScrollBars)
{
    ShapeSketch sketch;
    EXPECT_EQ(sketch.horizontalMaximum(), 0);
    EXPECT_EQ(sketch.verticalMaximum(), 0);

    EXPECT_TRUE(sketch.zoomIn());
    EXPECT_EQ(sketch.zoomCounter(), 2);
    EXPECT_NEAR(sketch.canvasTwips().width(), 6088.5, 1e-6);
    EXPECT_NEAR(sketch.canvasTwips().height(), 5263.5, 1e-6);
    EXPECT_NEAR(sketch.horizontalMaximum(), 553.5, 0.5);
    EXPECT_NEAR(sketch.verticalMaximum(), 478.5, 0.5);

    EXPECT_TRUE(sketch.zoomIn());
    EXPECT_EQ(sketch.zoomCounter(), 3);
    EXPECT_NEAR(sketch.canvasTwips().width(), 5535 * 1.21, 1e-6);
    EXPECT_EQ(sketch.canvasPixels(), QSize(446, 386));  // 6697.35 / 15, 5789.85 / 15
}

TEST(SketchZoom, RedrawFollowsTheZoomedCanvas)
{
    auto rows = test::segmentGrid();
    test::put(rows, 1, "100", "H");
    ShapeSketch sketch;
    sketch.zoomIn();
    const SketchDrawing d = sketch.redraw(rows);
    EXPECT_EQ(d.canvasPixels, QSize(406, 351));
    test::expectPoint(d.start, QPointF(5263.5 / 13 - 20, 6088.5 / 9), "start");
    // The chain keeps its user units; only their size in pixels grows.
    test::expectPoint(d.lines[0].p2(), d.start + QPointF(100, 0), "leg end");
    EXPECT_NEAR(d.toPixels(10.0), 10.0 * 406 / 1250, 1e-12);
}

TEST(SketchZoom, ZoomingBackOutNeverLeavesANegativeScrollRange)
{
    // 1.1 then 0.9 leaves the canvas at 99% of the viewport: nothing to
    // scroll, and a value scrolled before is brought back into range.
    ShapeSketch sketch;
    sketch.zoomIn();
    sketch.setHorizontalScroll(400);
    sketch.setVerticalScroll(300);
    EXPECT_TRUE(sketch.zoomOut());
    EXPECT_EQ(sketch.zoomCounter(), 1);
    EXPECT_NEAR(sketch.canvasTwips().width(), 5535 * 0.99, 1e-6);
    EXPECT_EQ(sketch.horizontalMaximum(), 0);
    EXPECT_EQ(sketch.verticalMaximum(), 0);
    EXPECT_EQ(sketch.horizontalScroll(), 0);
    EXPECT_EQ(sketch.verticalScroll(), 0);
    EXPECT_FALSE(sketch.zoomOut());
}

TEST(SketchZoom, ScrollValuesStayWithinTheBars)
{
    ShapeSketch sketch;
    sketch.setHorizontalScroll(ShapeSketch::SmallScrollStep);
    EXPECT_EQ(sketch.horizontalScroll(), 0);  // nothing to scroll before zooming in

    sketch.zoomIn();
    sketch.zoomIn();
    sketch.setHorizontalScroll(ShapeSketch::LargeScrollStep);
    sketch.setVerticalScroll(ShapeSketch::SmallScrollStep);
    EXPECT_EQ(sketch.horizontalScroll(), 300);
    EXPECT_EQ(sketch.verticalScroll(), 100);
    EXPECT_EQ(sketch.scrollPixels(), QPoint(20, 6));
    sketch.setHorizontalScroll(100000);
    sketch.setVerticalScroll(-5);
    EXPECT_EQ(sketch.horizontalScroll(), sketch.horizontalMaximum());
    EXPECT_EQ(sketch.verticalScroll(), 0);
}

} // namespace
} // namespace cv
