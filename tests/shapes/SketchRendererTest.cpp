// Painting a sketch: the chain shows in the sketch colour where its
// coordinates say, on the canvas and through the scrolled viewport.
#include "shapes/ShapeSketch.h"
#include "shapes/SketchRenderer.h"
#include "SketchTestSupport.h"
#include <QTemporaryDir>

#include <QPainter>

namespace cv {
namespace {

SketchDrawing squareU()
{
    auto rows = test::segmentGrid();
    test::put(rows, 1, "30", "V");
    test::put(rows, 2, "90");
    test::put(rows, 3, "150", "H");
    test::put(rows, 4, "90");
    test::put(rows, 5, "30", "VA");
    test::put(rows, 6, "180");
    test::put(rows, 7, "20", "GH");
    return ShapeSketch().redraw(rows);
}

// A pixel in the middle of the chain's horizontal base.
QPoint baseMiddle(const SketchDrawing& d)
{
    return d.toPixels(d.lines[1].center()).toPoint();
}

TEST(SketchRenderer, PaintsTheChainInTheSketchColour)
{
    const SketchDrawing d = squareU();
    const QImage image = SketchRenderer::renderCanvas(d);
    EXPECT_EQ(image.size(), QSize(369, 319));
    EXPECT_EQ(image.pixelColor(baseMiddle(d)), SketchRenderer::sketchColour());
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));

    const QTemporaryDir folder;
    const QString path = folder.path() + "/sketch.png";
    ASSERT_TRUE(SketchRenderer::savePng(d, path));
    EXPECT_EQ(QImage(path).size(), QSize(369, 319));
}

TEST(SketchRenderer, BackgroundPictureIsStretchedAndTheViewportScrolls)
{
    const SketchDrawing d = squareU();
    QImage background(10, 10, QImage::Format_RGB32);
    background.fill(Qt::yellow);

    QImage viewport(369, 319, QImage::Format_RGB32);
    viewport.fill(Qt::black);
    {
        QPainter painter(&viewport);
        SketchRenderer::paintViewport(painter, d, QPoint(20, 10), viewport.size(), background);
    }
    EXPECT_EQ(viewport.pixelColor(2, 2), QColor(Qt::yellow));
    EXPECT_EQ(viewport.pixelColor(baseMiddle(d) - QPoint(20, 10)), SketchRenderer::sketchColour());
    // Beyond the canvas' right edge the viewport shows no picture.
    EXPECT_EQ(viewport.pixelColor(360, 100), QColor(Qt::white));
}

} // namespace
} // namespace cv
