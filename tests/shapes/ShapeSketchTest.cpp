// Redrawing the chain from the segment grid: start and scale, the legs by
// direction code and bend, the layouts, the end point and the total.
#include "shapes/ShapeSketch.h"
#include "SketchTestSupport.h"

namespace cv {
namespace {

// The canvas at its first size (the viewport's, 5535 by 4785 twips) starts
// the pen at height/13 across and width/9 down, less a fifth of the runs.
constexpr double StartX = 4785.0 / 13;
constexpr double StartY = 5535.0 / 9;

TEST(ShapeSketch, SquareUDrawsDownRightAndUpWithItsTotal)
{
    auto rows = test::segmentGrid();
    test::put(rows, 1, "30", "V");
    test::put(rows, 2, "90");
    test::put(rows, 3, "150", "H");
    test::put(rows, 4, "90");
    test::put(rows, 5, "30", "VA");

    const SketchDrawing d = ShapeSketch().redraw(rows);

    const QPointF start(StartX - 150.0 / 5, StartY - 30.0 / 5);
    test::expectPoint(d.start, start, "start");
    ASSERT_EQ(d.lines.size(), 3);
    EXPECT_TRUE(d.arcs.isEmpty());
    test::expectPoint(d.lines[0].p1(), start, "down from");
    test::expectPoint(d.lines[0].p2(), start + QPointF(0, 30), "down to");
    test::expectPoint(d.lines[1].p1(), start + QPointF(0, 30), "right from");
    test::expectPoint(d.lines[1].p2(), start + QPointF(150, 30), "right to");
    test::expectPoint(d.lines[2].p1(), start + QPointF(150, 0), "up, far end");
    test::expectPoint(d.lines[2].p2(), start + QPointF(150, 30), "up, pen end");
    test::expectPoint(d.pen, start + QPointF(150, 0), "pen after");

    // Column 4 gets the end of the last rightward or downward line: the base.
    ASSERT_TRUE(d.endPoint.has_value());
    test::expectPoint(*d.endPoint, start + QPointF(150, 30), "end point");
    EXPECT_EQ(d.endPointText, "488-639");

    EXPECT_EQ(d.totalText, "Longitud Total 210");
    EXPECT_FALSE(d.tooLong);
}

// The leg of row 3 with a given code and bend (row 2), after a first leg of 10
// to the right: what it adds to the drawing.
struct LegCase {
    const char* code;
    const char* angle;
    int lines;
    int arcs;
};

TEST(ShapeSketch, DirectionCodesDrawOnlyWithTheirBends)
{
    const QList<LegCase> cases = {
        {"H", "90", 1, 0},     {"H", "45", 0, 0},      {"HI", "90", 1, 0},    {"V", "90", 1, 0},
        {"V", "45", 0, 0},     {"VA", "90", 1, 0},     {"VA", "-90", 0, 0},   {"DAD", "45", 1, 0},
        {"DAD", "90", 0, 0},   {"DAI", "180", 0, 0},   {"DD", "-90", 0, 0},   {"DI", "-180", 0, 0},
        {"DD", "30", 1, 0},    {"DI", "135", 1, 0},    {"GH", "180", 1, 1},   {"GD", "180", 1, 1},
        {"HAD", "-180", 1, 1}, {"HAI", "-180", 1, 1},  {"GV", "-180", 1, 1},  {"GVI", "180", 1, 1},
        {"GVA", "-180", 1, 1}, {"GVAI", "45", 1, 1},   {"", "90", 0, 0},      {"X", "90", 0, 0},
    };
    for (const LegCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + c.angle);
        auto rows = test::segmentGrid();
        test::put(rows, 1, "10", "H");
        test::put(rows, 2, c.angle);
        test::put(rows, 3, "40", c.code);

        const SketchDrawing d = ShapeSketch().redraw(rows);
        EXPECT_EQ(d.lines.size(), 1 + c.lines);
        EXPECT_EQ(d.arcs.size(), c.arcs);
        if (c.lines == 0 && c.arcs == 0)  // nothing drawn: the pen stays at the first leg's end
            test::expectPoint(d.pen, d.lines[0].p2(), "pen");
    }
}

TEST(ShapeSketch, AngledDiagonalOfAHundredAtFortyFiveEndsNinetyFivePointFiveAway)
{
    auto rows = test::segmentGrid(/*swapped=*/true);
    test::put(rows, 1, "45");
    test::put(rows, 2, "100", "DAD");

    const SketchDrawing d = ShapeSketch().redraw(rows);
    ASSERT_EQ(d.lines.size(), 1);
    test::expectPoint(d.lines[0].p1(), {StartX, StartY}, "from");
    test::expectPoint(d.lines[0].p2(), QPointF(StartX + 95.5, StartY + 95.5), "to");
    EXPECT_FALSE(d.endPoint.has_value());  // diagonals leave column 4 alone
    EXPECT_EQ(d.totalText, "Longitud Total 100");
}

TEST(ShapeSketch, TotalAbove1200WarnsButTheSketchIsDrawn)
{
    auto rows = test::segmentGrid();
    test::put(rows, 1, "1250", "H");
    SketchDrawing d = ShapeSketch().redraw(rows);
    EXPECT_EQ(d.totalText, "Longitud Total 1250");
    EXPECT_TRUE(d.tooLong);
    ASSERT_EQ(d.lines.size(), 1);
    EXPECT_DOUBLE_EQ(d.lines[0].length(), 1250);
    EXPECT_EQ(ShapeSketch::tooLongMessage(), "La longitud no puede ser mayor de 1200 centimetros");

    test::put(rows, 1, "1200", "H");
    EXPECT_FALSE(ShapeSketch().redraw(rows).tooLong);
}

TEST(ShapeSketch, EmptyGridDrawsOnlyTheBackground)
{
    for (const auto& rows : {test::segmentGrid(), QList<SegmentRow>()}) {
        const SketchDrawing d = ShapeSketch().redraw(rows);
        EXPECT_TRUE(d.lines.isEmpty());
        EXPECT_TRUE(d.arcs.isEmpty());
        EXPECT_EQ(d.centreLines.size(), 4);
        test::expectPoint(d.start, {StartX, StartY}, "start");
        test::expectPoint(d.pen, d.start, "pen");
        EXPECT_FALSE(d.endPoint.has_value());
        EXPECT_EQ(d.totalText, "Longitud Total 0");
    }
}

TEST(ShapeSketch, EmptyLegRowsAreSkippedAndTheChainGoesOn)
{
    auto rows = test::segmentGrid();
    test::put(rows, 1, "30", "V");
    test::put(rows, 3, "  ", "H");  // blanks are no value
    test::put(rows, 4, "90");
    test::put(rows, 5, "20", "H");

    const SketchDrawing d = ShapeSketch().redraw(rows);
    ASSERT_EQ(d.lines.size(), 2);
    test::expectPoint(d.lines[1].p1(), d.lines[0].p2(), "second leg starts at the first's end");
    test::expectPoint(d.lines[1].p2(), d.lines[0].p2() + QPointF(20, 0), "second leg end");
}

TEST(ShapeSketch, SwappedLayoutRepeatsTheAngleAboveWhenABendIsEmpty)
{
    auto rows = test::segmentGrid(/*swapped=*/true);
    test::put(rows, 1, "30");
    test::put(rows, 2, "50", "DAD");
    test::put(rows, 4, "20", "DAI");  // row 3 empty: the angle of row 1 is used

    const SketchDrawing d = ShapeSketch().redraw(rows);
    ASSERT_EQ(d.lines.size(), 2);
    const QPointF bend = QPointF(StartX, StartY) + QPointF(47, 47);
    test::expectPoint(d.lines[0].p2(), bend, "first diagonal end");
    test::expectPoint(d.lines[1].p2(), bend + QPointF(17, -17), "second diagonal end");
}

TEST(ShapeSketch, FirstLegWithoutAnyAngleDrawsOnlyHooks)
{
    // Swapped layout with row 1 empty: there is no angle and no row above to
    // take one from. Codes that need a bend draw nothing; hooks still draw.
    auto rows = test::segmentGrid(/*swapped=*/true);
    test::put(rows, 2, "40", "DAD");
    SketchDrawing d = ShapeSketch().redraw(rows);
    EXPECT_TRUE(d.lines.isEmpty());
    EXPECT_EQ(d.totalText, "Longitud Total 40");

    test::put(rows, 2, "40", "GH");
    d = ShapeSketch().redraw(rows);
    EXPECT_EQ(d.arcs.size(), 1);
    EXPECT_EQ(d.lines.size(), 1);
}

TEST(ShapeSketch, SwappedLayoutReadsItsLastLegFromRow30AndNothingBeyond)
{
    auto rows = test::segmentGrid(/*swapped=*/true);
    test::put(rows, 29, "45");
    test::put(rows, 30, "10", "DD");
    rows.append(SegmentRow{"500", "cm", "H"});  // a 31st row is not part of the grid

    const SketchDrawing d = ShapeSketch().redraw(rows);
    ASSERT_EQ(d.lines.size(), 1);
    test::expectPoint(d.lines[0].p2(), d.start + QPointF(-10, -10), "diagonal end");
    EXPECT_EQ(d.totalText, "Longitud Total 10");
}

TEST(ShapeSketch, StartMovesBackByAFifthOfTheStraightRuns)
{
    auto rows = test::segmentGrid();
    test::put(rows, 1, "100", "H");
    test::put(rows, 3, "50", "HI");
    test::put(rows, 5, "25", "HAD");
    test::put(rows, 7, "40", "V");
    test::put(rows, 9, "1000", "VA");  // upward, diagonal and hook legs do not count
    test::put(rows, 11, "7", "GH");
    test::put(rows, 13, "60");         // no code
    test::put(rows, 2, "90", "H");     // an angle row never counts

    test::expectPoint(ShapeSketch::Escala(rows, {5535, 4785}), {StartX - 175.0 / 5, StartY - 40.0 / 5}, "start");
    // The start follows the canvas size: height across, width down.
    test::expectPoint(ShapeSketch::Escala({}, {900, 1300}), {100, 100}, "small canvas");
}

TEST(ShapeSketch, ValuesAreReadAsTypedNumbers)
{
    auto rows = test::segmentGrid();
    test::put(rows, 1, "12.5", "H");
    test::put(rows, 2, "90");
    test::put(rows, 3, "abc", "V");  // reads as 0: a leg of no length
    const SketchDrawing d = ShapeSketch().redraw(rows);
    ASSERT_EQ(d.lines.size(), 2);
    EXPECT_DOUBLE_EQ(d.lines[1].length(), 0);
    EXPECT_EQ(d.totalText, "Longitud Total 12.5");
}

TEST(ShapeSketch, EndPointTextRoundsHalvesToEven)
{
    // Canvas 9000 by 1300 twips starts the pen at (100 - L/5, 1000).
    const ShapeSketch sketch(QSizeF(9000, 1300));
    auto rows = test::segmentGrid();
    test::put(rows, 1, "3.125", "H");  // ends at 102.5
    EXPECT_EQ(sketch.redraw(rows).endPointText, "102-1000");
    test::put(rows, 1, "4.375", "H");  // ends at 103.5
    EXPECT_EQ(sketch.redraw(rows).endPointText, "104-1000");
}

TEST(ShapeSketch, BackgroundHasDottedCentreLinesAtHalfAndFullSize)
{
    const SketchDrawing d = ShapeSketch().redraw({});
    EXPECT_EQ(d.canvasPixels, QSize(369, 319));
    const QList<QLineF> expected = {QLineF(184.5, 0, 184.5, 319), QLineF(369, 0, 369, 319),
                                    QLineF(0, 159.5, 369, 159.5), QLineF(0, 319, 369, 319)};
    EXPECT_EQ(d.centreLines, expected);
}

} // namespace
} // namespace cv
