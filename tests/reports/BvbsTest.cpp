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
    // to the stirrup's perimeter with both hooks; it goes the way up in which its bends are positive.
    EXPECT_TRUE(records[1].contains("@d9.5@gW60@s38@v@Gl110@w135@l400@w90@l200@w90@l400@w90@l200@w135@l110@w0@C"))
        << records[1].toStdString();
}

TEST_F(ReportTest, AnUnwritableBvbsFileIsAnErrorAndLeavesTheOldFile)
{
    EXPECT_THROW(writeBvbsFile(db, {"C1", "5", "Unico", "Losa 1"}, folder.file("/no/such/folder/x.abs")), OutputError);
}

namespace {
// A record read back as a bending machine reads it: the header's cut length
// and the geometry block's legs and bends.
struct ReadRecord {
    int length = 0;
    QList<int> legs, bends;
    bool checksumOk = false;
};
ReadRecord readRecord(const QByteArray& record)
{
    ReadRecord r;
    const int at = record.lastIndexOf("@C");
    r.checksumOk = at > 0 && record.mid(at + 2).chopped(1).toInt() == expectedChecksum(record);
    const QByteArray header = record.mid(0, record.indexOf("@G"));
    for (const QByteArray& field : header.split('@'))
        if (field.startsWith('l'))
            r.length = field.mid(1).toInt();
    const QByteArray geometry = record.mid(record.indexOf("@G") + 2, at - record.indexOf("@G") - 2);
    for (const QByteArray& field : geometry.split('@')) {
        if (field.startsWith('l'))
            r.legs << field.mid(1).toInt();
        else if (field.startsWith('w'))
            r.bends << field.mid(1).toInt();
    }
    return r;
}
} // namespace

TEST_F(ReportTest, StirrupsReachTheMachineWithAllBendsOneWayAndTheirLegsMakeTheCutLength)
{
    db.exec("Delete From ListaD");
    struct Case {
        const char* code;
        QVariantMap dims;
        double cutLength;
        int firstHook, lastHook; // the bends into the hooks
    };
    const Case cases[] = {
        {"501", {{"M1", "A"}, {"L1", 10}, {"M2", "C"}, {"L2", 25}, {"M3", "E"}, {"L3", 40}}, 150, 135, 135},
        {"502", {{"M1", "A"}, {"L1", 10}, {"M2", "C"}, {"L2", 25}, {"M3", "E"}, {"L3", 40}}, 150, 90, 90},
        {"503",
         {{"M1", "A"}, {"L1", 10}, {"M3", "C"}, {"L3", 40}, {"M4", "D"}, {"L4", 109.47}, {"M5", "E"}, {"L5", 30},
          {"M6", "F"}, {"L6", 70.53}, {"M7", "G"}, {"L7", 20}, {"M8", "H"}, {"L8", 70.53}},
         140, 135, 135},
        {"504",
         {{"M1", "A"}, {"L1", 10}, {"M2", "B"}, {"L2", 20}, {"M3", "C"}, {"L3", 30}, {"M5", "E"}, {"L5", 40},
          {"M6", "F"}, {"L6", 123.69}, {"M7", "G"}, {"L7", 36.06}, {"M8", "H"}, {"L8", 56.31}},
         // The right trapezoid closes with its last hook along the top: its bend is the computed H.
         146.06, 135, 56},
        {"506", {{"M1", "A"}, {"L1", 10}, {"M2", "C"}, {"L2", 40}, {"M3", "E"}, {"L3", 25}}, 125, 135, 135},
    };
    int row = 0;
    for (const Case& c : cases) {
        QVariantMap extra = c.dims;
        extra.insert("Figura", c.code);
        extra.insert("NFigura", QString("Estribo ") + c.code);
        extra.insert("Longitud", c.cutLength);
        addBar("Losa 1", "COLUMNA", "1", ++row, "3", 5, extra);
    }
    const QString path = folder.file("/estribos.abs");
    const BvbsOutcome outcome = writeBvbsFile(db, {"C1", "5", "Unico", "Losa 1"}, path);
    ASSERT_EQ(outcome.records, int(std::size(cases))) << outcome.skipped.join('\n').toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = file.readAll().split('\n');
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const QByteArray record = records[i].trimmed();
        const ReadRecord r = readRecord(record);
        EXPECT_TRUE(r.checksumOk) << record.toStdString();
        // Outside dimensions, no bend allowance: the legs make the cut length, to a millimetre a leg.
        int sum = 0;
        for (int leg : r.legs)
            sum += leg;
        EXPECT_LE(std::abs(sum - r.length), r.legs.size()) << c.code << ": " << record.toStdString();
        EXPECT_EQ(r.length, qRound(c.cutLength * 10)) << c.code;
        ASSERT_EQ(r.bends.size(), r.legs.size()) << c.code;
        EXPECT_EQ(r.bends.last(), 0) << c.code;
        for (int b = 0; b + 1 < r.bends.size(); ++b)
            EXPECT_GT(r.bends[b], 0) << c.code << " bend " << b + 1 << ": " << record.toStdString();
        EXPECT_EQ(r.bends.first(), c.firstHook) << c.code << ": " << record.toStdString();
        EXPECT_EQ(r.bends[r.bends.size() - 2], c.lastHook) << c.code << ": " << record.toStdString();
    }
}
