// Shapes as chains of legs: the catalogue's geometry with a row's values,
// closed figures that close, and a drawn client shape found by its values.
#include "data/Database.h"
#include "shapes/CatalogueShapes.h"
#include "shapes/ClientShapePath.h"
#include "shapes/ShapeDrawing.h"
#include "support/TestFolder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace cv;

namespace {
QList<double> lengths(const ShapePath& p)
{
    QList<double> out;
    for (const ShapeLeg& l : p.legs)
        out << l.length;
    return out;
}
QList<double> bends(const ShapePath& p)
{
    QList<double> out;
    for (const ShapeBend& b : p.bends)
        out << b.angle;
    return out;
}
} // namespace

TEST(CatalogueShapes, LegsAndBendsTakeTheRowsValuesAndRepeatedLines)
{
    struct Case {
        const char* code;
        DimensionValues values;
        QList<double> legs, bends;
    };
    const Case cases[] = {
        {"000", {{"A", 1200}}, {1200}, {}},
        {"101", {{"A", 40}, {"C", 600}}, {40, 600}, {90}},
        {"103", {{"A", 100}, {"B", 45}, {"C", 50}}, {100, 50}, {45}},
        {"103A", {{"A", 100}, {"B", 45}, {"C", 50}}, {100, 50}, {-45}},
        // Hidden second hook repeats A when the row does not carry it.
        {"201", {{"A", 15}, {"C", 300}}, {15, 300, 15}, {90, 90}},
        {"501", {{"A", 11}, {"C", 40}, {"E", 20}}, {11, 40, 20, 40, 20, 11}, {-135, -90, -90, -90, -135}},
    };
    for (const Case& c : cases) {
        const std::optional<ShapePath> p = catalogueShapePath(c.code, c.values);
        ASSERT_TRUE(p) << c.code;
        EXPECT_EQ(lengths(*p), c.legs) << c.code;
        EXPECT_EQ(bends(*p), c.bends) << c.code;
    }
    // The bend of an angled bar is written at the bend.
    EXPECT_EQ(catalogueShapePath("103", {{"A", 100}, {"B", 45}, {"C", 50}})->bends[0].label, QString("45°"));
    // Rings, arcs and spirals are shapes but not chains; unknown codes have no geometry.
    EXPECT_FALSE(catalogueShapePath("802", {{"C", 40}, {"D", 30}})->isChain());
    EXPECT_FALSE(catalogueShapePath("801", {{"A", 300}})->isChain());
    EXPECT_FALSE(catalogueShapePath("777", {}));
    EXPECT_FALSE(catalogueShapePath("999", {}));
}

TEST(CatalogueShapes, ATriangleDrawnToScaleClosesOnItself)
{
    const std::optional<ShapePath> p = catalogueShapePath("408", {{"A", 11}, {"C", 30}, {"E", 40}, {"G", 50}});
    ASSERT_TRUE(p);
    const QList<QPointF> points = ShapeDrawing::chainPoints(*p);
    // After the hook (point 1) come the three sides; the third ends where the first began.
    ASSERT_GE(points.size(), 5);
    EXPECT_NEAR(points[4].x(), points[1].x(), 1e-6);
    EXPECT_NEAR(points[4].y(), points[1].y(), 1e-6);
}

TEST(ClientShapes, ADrawnRowFindsItsShapeEvenWithAChangedValue)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    // A "U" drawn down, right, up and a second shape of the same client drawn up, right, down.
    const char* rows[][4] = {{"1", "30", "cm", "V"},  {"1", "90", "Grados", ""}, {"1", "150", "cm", "H"},
                             {"1", "90", "Grados", ""}, {"1", "30", "cm", "VA"}, {"2", "50", "cm", "VA"},
                             {"2", "90", "Grados", ""}, {"2", "150", "cm", "H"},  {"2", "90", "Grados", ""},
                             {"2", "50", "cm", "V"}};
    int fila = 0;
    QString last;
    for (const auto& r : rows) {
        fila = last == r[0] ? fila + 1 : 1;
        last = r[0];
        db.exec("Insert Into FigurasP Values ('C1', ?, ?, 'U', ?, ?, ?)", {r[0], fila, r[1], r[2], r[3]});
    }
    // The row's base was changed to 160 after the transfer: still the first shape (two values in common).
    const QList<RowDimension> dims{{1, false, 30}, {2, true, 90}, {3, false, 160}, {4, true, 90}, {5, false, 30}};
    const std::optional<ShapePath> p = clientShapePath(db, "C1", dims);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->startHeading, -90);
    EXPECT_EQ(lengths(*p), QList<double>({30, 160, 30}));
    EXPECT_EQ(bends(*p), QList<double>({90, 90}));
    // Another client's shapes are never used.
    EXPECT_FALSE(clientShapePath(db, "C2", dims));
}

TEST(ShapeDrawing, TheRowsValuesArePaintedInsideTheBox)
{
    QImage image(300, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    ShapeDrawing::paint(painter, QRectF(10, 10, 280, 100), *catalogueShapePath("101", {{"A", 40}, {"C", 600}}), font);
    painter.end();
    // Ink inside the box, none outside it.
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 128;
            const bool in = x >= 10 && x < 290 && y >= 10 && y < 110;
            (in ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}
