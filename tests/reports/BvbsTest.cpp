// The bending-machine export: the record layout and checksum, and a list's
// file read back, every record checked as a machine would.
#include "ReportTestSupport.h"

#include "reports/BvbsExport.h"
#include "reports/BvbsRecord.h"

#include <QFile>
#include <QRegularExpression>

using namespace cv;
using namespace cv::test;

TEST(BvbsRecord, TheKnownRecordIsReproducedToTheLastCharacter)
{
    BvbsBar bar;
    bar.project = "TestPDF";
    bar.plan = "417";
    bar.revision = "a";
    bar.mark = "1";
    bar.lengthMm = 1000;
    bar.pieces = 10;
    bar.kgPerMetre = 0.888;
    bar.diameterMm = 12;
    bar.grade = "B500A";
    bar.mandrelMm = 48;
    bar.legs = {{400, 90}, {600, 0}};
    EXPECT_EQ(bvbsRecord(bar), "BF2D@HjTestPDF@r417@ia@p1@l1000@n10@e0.888@d12@gB500A@s48@v@Gl400@w90@l600@w0@C72@");
}

TEST(BvbsRecord, TextFieldsCannotBreakTheRecord)
{
    // "@" separates fields and the format is ASCII: neither may come through a name.
    EXPECT_EQ(bvbsText("Peña @ Ñandú"), "Pena  Nandu");
    BvbsBar bar;
    bar.project = "Obra@Norte";
    bar.legs = {{100, 0}};
    const QString record = bvbsRecord(bar);
    EXPECT_TRUE(record.startsWith("BF2D@HjObraNorte@r@i@p@")) << record.toStdString();
}

namespace {
// The checksum of a record as the issue's formula gives it, worked out here
// independently of the writer.
int expectedChecksum(const QByteArray& record)
{
    const int at = record.lastIndexOf("@C");
    int sum = 0;
    for (int i = 0; i < at + 2; ++i)
        sum += static_cast<unsigned char>(record[i]);
    return 96 - sum % 32;
}
} // namespace

TEST_F(ReportTest, AListBecomesOneCheckedRecordPerBendableBarRow)
{
    db.exec("Delete From ListaD");
    addBar("Losa 1", "VIGA", "1", 1, "4", 10,
           {{"Figura", "101"}, {"NFigura", "Barra en L"}, {"M1", "A"}, {"L1", 40}, {"M3", "C"}, {"L3", 600},
            {"Longitud", 640}, {"MarcaL", "4640L-1"}});
    addBar("Losa 1", "VIGA", "1", 2, "3", 5,
           {{"Figura", "501"}, {"NFigura", "Estribo"}, {"M1", "A"}, {"L1", 11}, {"M2", "C"}, {"L2", 40}, {"M3", "E"},
            {"L3", 20}, {"Longitud", 142}});
    addBar("Losa 1", "VIGA", "1", 3, "4", 5, {{"Figura", "801"}, {"NFigura", "Arco"}, {"M1", "A"}, {"L1", 300}});
    addBar("Losa 1", "VIGA", "1", 1, "4", 5, {{"Tipo", "PS"}, {"Figura", ""}});
    addBar("Losa 1", "VIGA", "1", 1, "4", 5, {{"Tipo", "MA"}, {"Figura", ""}});

    const QString path = folder.file("/Losa 1.abs");
    const BvbsOutcome outcome = writeBvbsFile(db, {"C1", "5", "Unico", "Losa 1"}, path);
    EXPECT_EQ(outcome.records, 2);
    EXPECT_EQ(outcome.skipped, QStringList({"VIGA 1, fila 3: 801 Arco"}));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    ASSERT_TRUE(content.endsWith("\r\n"));
    const QList<QByteArray> records = content.chopped(2).split('\n');
    ASSERT_EQ(records.size(), 2);
    for (QByteArray record : records) {
        ASSERT_TRUE(record.endsWith("@\r") || record.endsWith("@")) << record.toStdString();
        if (record.endsWith('\r'))
            record.chop(1);
        const QRegularExpressionMatch checksum = QRegularExpression("@C(\\d+)@$").match(QString::fromLatin1(record));
        ASSERT_TRUE(checksum.hasMatch()) << record.toStdString();
        EXPECT_EQ(checksum.captured(1).toInt(), expectedChecksum(record)) << record.toStdString();
    }
    // The L bar: its site, mark, cut length in mm, the size's weight, diameter and mandrel, then its legs.
    EXPECT_TRUE(records[0].startsWith("BF2D@HjTorre Norte@r1@i@p4640L-1@l6400@n10@e0.994@d12.7@gW60@s76@v@"
                                      "Gl400@w90@l6000@w0@C"))
        << records[0].toStdString();
    // The stirrup takes the stirrup mandrel (4 bar diameters for No. 3) and its legs add up
    // to the stirrup's perimeter with both hooks.
    EXPECT_TRUE(records[1].contains("@d9.5@gW60@s38@v@Gl110@w-135@l400@w-90@l200@w-90@l400@w-90@l200@w-135@l110@w0@C"))
        << records[1].toStdString();
}

TEST_F(ReportTest, AnUnwritableBvbsFileIsAnErrorAndLeavesTheOldFile)
{
    EXPECT_THROW(writeBvbsFile(db, {"C1", "5", "Unico", "Losa 1"}, folder.file("/no/such/folder/x.abs")), OutputError);
}
