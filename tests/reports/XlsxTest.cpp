// The spreadsheet export read back as another reader does: the .xlsx is a
// zip of XML parts, opened here with unzip.
#include "ReportTestSupport.h"

#include "reports/XlsxExport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace cv;
using namespace cv::test;

namespace {
QString part(const QString& xlsx, const QString& name)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, name});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}
} // namespace

TEST_F(ReportTest, TheSpreadsheetHoldsEveryRowAsNumbersAndASummaryInSizeOrder)
{
    addBar("Losa 1", "LOSA", "1", 1, "10", 12.34, {{"Longitud", 600}});
    addBar("Losa 1", "LOSA", "1", 2, "5mm", 1, {});
    const QString path = folder.file("/Losa 1.xlsx");
    EXPECT_EQ(writeXlsxFile(db, {"C1", "5", "Unico", "Losa 1"}, path), 6);

    const QString strings = part(path, "xl/sharedStrings.xml");
    ASSERT_FALSE(strings.isEmpty()) << "unzip could not read the workbook";
    for (const char* header : {"Longitud (cm)", "Peso total (kg)", "Diámetro", "Longitud (m)"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(header))) << header;

    const QString rows = part(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(rows.contains("state=\"frozen\"")) << rows.left(600).toStdString();
    EXPECT_TRUE(rows.contains("<autoFilter ref=\"A1:S7\"/>")) << rows.toStdString();
    // Weights and lengths are numbers a formula can add, not texts.
    EXPECT_TRUE(rows.contains(QRegularExpression("<c r=\"S\\d+\"[^>]*><v>12.34</v></c>"))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QRegularExpression("<c r=\"P\\d+\"[^>]*><v>600</v></c>")));

    // Summary: bar No. 4 before No. 5 before No. 10, wire after them.
    const QString summary = part(path, "xl/worksheets/sheet2.xml");
    QStringList order;
    const QStringList shared = [&] {
        QStringList list;
        auto it = QRegularExpression("<t[^>]*>([^<]*)</t>").globalMatch(strings);
        while (it.hasNext())
            list << it.next().captured(1);
        return list;
    }();
    auto it = QRegularExpression("<c r=\"B(\\d+)\"[^>]*t=\"s\"[^>]*><v>(\\d+)</v>").globalMatch(summary);
    while (it.hasNext())
        order << shared.value(it.next().captured(2).toInt());
    EXPECT_EQ(order, QStringList({"Diámetro", "4", "5", "10", "5mm"}));
}
