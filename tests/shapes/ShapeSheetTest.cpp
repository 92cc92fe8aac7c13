// Every shape of the catalogue drawn at the size a report prints it, with
// typical values: each has a drawing, and every value written on it stays
// inside its box without covering another value. With CARTAVARRA_SHAPE_SHEET
// set to a file name, the drawings are also saved there as one contact sheet
// (one box per shape, its code above it) to be looked at.
#include "data/Database.h"
#include "shapes/CatalogueShapes.h"
#include "shapes/ShapeDrawing.h"
#include "support/TestFolder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace cv;

namespace {

// Typical values of a No. 4 bar row (cm, degrees), by catalogue code.
const QHash<QString, DimensionValues>& sampleValues()
{
    static const QHash<QString, DimensionValues> values{
        {"000", {{"A", 600}}},
        {"101", {{"A", 20}, {"C", 300}}},
        {"102", {{"A", 15}, {"C", 300}}},
        {"103", {{"A", 200}, {"B", 45}, {"C", 100}}},
        {"103A", {{"A", 200}, {"B", 45}, {"C", 100}}},
        {"201", {{"A", 20}, {"C", 300}}},
        {"202", {{"A", 15}, {"C", 300}}},
        {"204", {{"A", 50}, {"C", 300}, {"E", 20}}},
        {"206", {{"A", 60}, {"C", 120}, {"E", 60}}},
        {"206A", {{"A", 60}, {"C", 120}, {"E", 60}}},
        {"207", {{"A", 30}, {"C", 80}, {"E", 30}}},
        {"208", {{"A", 150}, {"B", 45}, {"C", 40}, {"E", 150}}},
        {"208A", {{"A", 150}, {"B", 45}, {"C", 40}, {"E", 150}}},
        {"211", {{"A", 15}, {"C", 150}, {"E", 60}}},
        {"301", {{"A", 15}, {"C", 40}, {"E", 120}, {"G", 40}}},
        {"303", {{"A", 15}, {"C", 120}, {"E", 120}}},
        {"402", {{"A", 15}, {"C", 40}, {"E", 120}, {"G", 40}}},
        {"403", {{"A", 30}, {"C", 20}, {"E", 40}, {"I", 30}}},
        {"404", {{"A", 100}, {"B", 45}, {"C", 60}, {"E", 200}, {"I", 100}}},
        {"408", {{"A", 10}, {"C", 30}, {"E", 40}, {"G", 50}}},
        {"501", {{"A", 10}, {"C", 25}, {"E", 40}}},
        {"502", {{"A", 10}, {"C", 25}, {"E", 40}}},
        {"503", {{"A", 10}, {"C", 40}, {"E", 30}, {"G", 20}}},
        {"504", {{"A", 10}, {"B", 20}, {"C", 30}, {"E", 40}, {"G", 36.1}}},
        {"505", {{"A", 10}, {"C", 30}, {"E", 8}}},
        {"506", {{"A", 10}, {"C", 40}, {"E", 25}}},
        {"801", {{"A", 300}, {"B", 190}, {"C", 16}, {"D", 200}}},
        {"802", {{"C", 40}, {"D", 30}}},
        {"803", {{"A", 10}, {"E", 40}, {"F", 30}}},
        {"804", {{"A", 10}, {"E", 40}, {"F", 30}}},
        {"805", {{"A", 1200}, {"B", 40}}},
    };
    return values;
}

// The report's shape box (190 by 80 at 96 dots an inch) at 300 dots an inch,
// with the report's 6.5 pt labels.
constexpr int Dpi = 300;
const QSizeF PrintBox(190.0 * Dpi / 96, 80.0 * Dpi / 96);

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(6.5);
    return font;
}

QImage printImage(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

QStringList catalogueCodes()
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file(QStringLiteral("/Ulmec.mdb")));
    QStringList codes;
    for (const QVariantList& row : db.rows(QStringLiteral("Select Codigo From Figuras Order By Codigo")))
        codes << row[0].toString();
    return codes;
}

} // namespace

TEST(ShapeSheet, EveryCatalogueShapeIsDrawnWithLegibleValuesAtPrintSize)
{
    const QStringList codes = catalogueCodes();
    ASSERT_GT(codes.size(), 25);
    const int columns = 4;
    const int caption = 40;
    const int rows = (codes.size() + columns - 1) / columns;
    QImage sheet = printImage(QSize(columns * int(PrintBox.width()), rows * int(PrintBox.height() + caption)));
    QPainter sheetPainter(&sheet);
    sheetPainter.setFont(labelFont());

    for (int i = 0; i < codes.size(); ++i) {
        const QString& code = codes[i];
        const QPointF corner((i % columns) * PrintBox.width(), (i / columns) * (PrintBox.height() + caption));
        sheetPainter.setPen(Qt::gray);
        sheetPainter.drawText(QRectF(corner, QSizeF(PrintBox.width(), caption)), Qt::AlignCenter, code);
        sheetPainter.drawRect(QRectF(corner + QPointF(0, caption), PrintBox));
        if (code == u"999")
            continue; // drawn by the client, not the catalogue
        ASSERT_TRUE(sampleValues().contains(code)) << "no sample values for " << code.toStdString();
        const std::optional<ShapePath> shape = catalogueShapePath(code, sampleValues().value(code));
        ASSERT_TRUE(shape) << code.toStdString();

        // Each drawing on a page of its own, to check it; then onto the sheet.
        QImage one = printImage(PrintBox.toSize());
        QPainter painter(&one);
        const QRectF box(QPointF(0, 0), PrintBox);
        const ShapeDrawing::Layout layout = ShapeDrawing::layout(painter, box, *shape, labelFont());
        ShapeDrawing::paint(painter, box, *shape, labelFont());
        painter.end();
        for (int a = 0; a < layout.labels.size(); ++a) {
            const QRectF& r = layout.labels[a].rect;
            EXPECT_TRUE(box.contains(r)) << code.toStdString() << " value " << layout.labels[a].text.toStdString()
                                         << " leaves the box";
            for (int b = a + 1; b < layout.labels.size(); ++b)
                EXPECT_FALSE(r.intersects(layout.labels[b].rect))
                    << code.toStdString() << ": " << layout.labels[a].text.toStdString() << " covers "
                    << layout.labels[b].text.toStdString();
        }
        sheetPainter.drawImage(corner + QPointF(0, caption), one);
    }
    sheetPainter.end();
    const QString out = qEnvironmentVariable("CARTAVARRA_SHAPE_SHEET");
    if (!out.isEmpty())
        EXPECT_TRUE(sheet.save(out));
}
