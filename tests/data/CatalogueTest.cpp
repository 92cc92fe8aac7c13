/*
 * Tests that a newly opened database file already holds the seeded catalogue: bar diameters and
 * their weights, shapes with dimensions for every diameter, mark letters, validation rules with
 * their messages, and stock items and places. Each check queries the seeded tables and compares
 * row counts or values, and orphan rows are searched for with Not Exists. A separate test feeds
 * bad seed text to CatalogueSeed::loadTable and expects a DbError. The last test drives the
 * database's CatalogueCache and compares its answers and its count of file reads with direct
 * queries on the same database.
 */
#include "data/CatalogueCache.h"
#include "data/CatalogueSeed.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

// gtest builds a new fixture for each test, so each test opens its own database in its own
// TestFolder.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { db.open(folder.file("/Ulmec.mdb")); }
    // Returns the first column of the first row as an int; every count(*) query here always yields
    // one row.
    int count(const QString& sql, const QVariantList& values = {}) { return db.scalar(sql, values).toInt(); }
    // Declared before db, so it is built first and destroyed after the database, which outlives no
    // folder.
    test::TestFolder folder;
    Database db;
};

TEST_F(Catalogue, DiametersHaveTheirWeightsAndEqualCodeAndName)
{
    // Pairs of diameter code and the exact PesoU expected for it; the code is streamed on failure
    // to name the row.
    const std::vector<std::pair<QString, double>> bars = {{"2", 0.250}, {"3", 0.560}, {"4", 0.994}, {"5", 1.552},
                                                           {"6", 2.235}, {"7", 3.042}, {"8", 3.973}, {"9", 5.060},
                                                           {"10", 6.404}};
    for (const auto& [code, weight] : bars)
        EXPECT_DOUBLE_EQ(db.scalar("Select PesoU From Diametro Where Codigo=?", {code}).toDouble(), weight) << code.toStdString();
    // The expected weight is derived, not listed: 0.006165 × 6.5 × 6.5 = 0.2604712, accepted
    // within 1e-6.
    EXPECT_NEAR(db.scalar("Select PesoU From Diametro Where Codigo='6.5mm'").toDouble(), 0.006165 * 6.5 * 6.5, 1e-6);
    // Nineteen diameters in all, so more rows than the nine bars and the 6.5mm size checked above.
    EXPECT_EQ(count("Select count(*) From Diametro"), 19);
    EXPECT_EQ(count("Select count(*) From Diametro Where Codigo<>Nombre"), 0);
    // The list is filled by descending Orden: bar 2 first, 8.5mm last.
    QSqlQuery q = db.exec("Select Nombre From Diametro order by Orden desc");
    // ASSERT stops the test on an empty result, so value(0) is never read from a query with no
    // row.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2");
}

TEST_F(Catalogue, EveryNamedShapeHasDimensionsForEveryDiameter)
{
    // Each listed shape code must appear exactly once in Figuras.
    const QStringList named = {"000", "101", "103", "103A", "201", "204", "206", "206A", "207", "208", "208A",
                               "211", "301", "303", "402", "403", "404", "408", "501", "502", "503", "504",
                               "801", "802", "803", "804", "999"};
    for (const QString& code : named)
        EXPECT_EQ(count("Select count(*) From Figuras Where Codigo=?", {code}), 1) << code.toStdString();
    // Every shape but 999 must have MedidaFigura rows for 19 distinct diameters, the same number
    // as the Diametro rows counted above.
    EXPECT_EQ(count("Select count(*) From Figuras f Where f.Codigo<>'999' And "
                    "(Select count(Distinct m.Diametro) From MedidaFigura m Where m.Figura=f.Codigo)<>19"),
              0);
    EXPECT_EQ(count("Select count(*) From MedidaFigura m Where Not Exists (Select 1 From Figuras f Where f.Codigo=m.Figura)"), 0);
    // At most one formula per shape, diameter and hook mode.
    EXPECT_EQ(count("Select count(*) From (Select Figura,Diametro,GanchoE From MedidaFigura Where Formula<>'' "
                    "Group By Figura,Diametro,GanchoE Having count(*)>1)"),
              0);
}

TEST_F(Catalogue, MarkLettersNameExistingShapes)
{
    // Each letter must name exactly one Marca row.
    for (const char* letter : {"R", "L", "U", "C", "E", "S"})
        EXPECT_EQ(count("Select count(*) From Marca Where Forma=?", {QString::fromLatin1(letter)}), 1) << letter;
    EXPECT_EQ(count("Select count(*) From Marca m Where Not Exists (Select 1 From Figuras f Where f.Codigo=m.Figura)"), 0);
}

TEST_F(Catalogue, RulesUseTheThreeProblemKindsAndChainLevels)
{
    // Each problem kind 1, 2 and 3 must be used by at least one rule.
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_GT(count("Select count(*) From Validaciones Where Tipo=?", {kind}), 0) << kind;
    // A rule whose two-character letter ends in 1, such as "A1", must have a rule lettered "A" for
    // the same diameter and shape.
    EXPECT_GT(count("Select count(*) From Validaciones v Where Letra Like '_1' And Exists "
                    "(Select 1 From Validaciones w Where w.Diametro=v.Diametro And w.Figura=v.Figura And w.Letra=substr(v.Letra,1,1))"),
              0);
    EXPECT_EQ(count("Select count(*) From Validaciones v Where Not Exists (Select 1 From Mensajes m Where m.Codigo=v.Mensaje)"), 0);
}

TEST_F(Catalogue, StockItemsAndPlaces)
{
    EXPECT_EQ(db.scalar("Select Nombre From Items Where Tipo='PS' And Codigo='01'").toString(), "ALB RCD CAL 17");
    // All six listed stock codes must exist; a count below 6 names no single missing one.
    EXPECT_EQ(count("Select count(*) From Items Where Tipo='PS' And Codigo In ('2104002','2104003','2104004','2104005','2104006','2104007')"), 6);
    EXPECT_GT(count("Select count(*) From Items Where Tipo='MA' And Mostrar=-1"), 5);
    // 33 departments, each with an email that is neither null nor empty.
    EXPECT_EQ(count("Select count(*) From Departamentos"), 33);
    EXPECT_EQ(count("Select count(*) From Departamentos Where Correo Is Null Or Correo=''"), 0);
    EXPECT_EQ(count("Select count(*) From Ciudades c Where Not Exists (Select 1 From Departamentos d Where d.Codigo=c.Depatamento)"), 0);
    for (const char* name : {"Productos Stock", "Malla Estandar", "Malla Cortada"})
        EXPECT_EQ(count("Select count(*) From Elementos Where Nombre=?", {QString::fromLatin1(name)}), 1) << name;
}

// A plain test without the fixture, so it builds its own folder and database.
TEST(CatalogueSeed, ABadSeedFileNamesTheFileAndLine)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    try {
        CatalogueSeed::loadTable(db, "Diametro", "Codigo,Nombre,Orden\n2,2,x\n", "Diametro.csv");
        FAIL() << "a text in a number column must be refused";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.description().contains("Diametro.csv, línea 2")) << error.description().toStdString();
    }
    // The header names a column, Peso, that the seed call must refuse.
    EXPECT_THROW(CatalogueSeed::loadTable(db, "Diametro", "Codigo,Peso\n2,1\n", "Diametro.csv"), DbError);
    // A data row with fewer fields than the header must be refused.
    EXPECT_THROW(CatalogueSeed::loadTable(db, "Diametro", "Codigo,Nombre\n2\n", "Diametro.csv"), DbError);
}

// The kept answers: each question with its own values, whatever was asked
// just before; a text and a number of the same digits are different values.
TEST_F(Catalogue, KeptAnswersFollowTheValuesAsked)
{
    CatalogueCache& cache = db.cache();
    const QString weight = QStringLiteral("Select PesoU From Diametro Where Codigo=?");
    // reads() counts answers taken from the file, so differences against this mark count the reads
    // this test causes.
    const int before = cache.reads();
    const struct {
        QVariant code;
        double weight;
    } asks[] = {{"4", 0.994}, {"4", 0.994}, {"5", 1.552}, {"4", 0.994}, {"5", 1.552}};
    for (const auto& ask : asks)
        EXPECT_DOUBLE_EQ(cache.scalar(weight, {ask.code}).toDouble(), ask.weight) << ask.code.toString().toStdString();
    EXPECT_EQ(cache.reads() - before, 2);

    // More values in turn than the few answers kept at hand: each still gets
    // its own answer, read from the file once.
    const QStringList codes{"3", "4", "5", "6", "7", "8"};
    const int beforeRound = cache.reads();
    for (int round = 0; round < 3; ++round)
        for (const QString& code : codes)
            EXPECT_EQ(cache.scalar(weight, {code}), db.scalar(weight, {code})) << code.toStdString();
    // At most one read per code; codes 4 and 5 may still be kept from above, hence at most and not
    // exactly six.
    EXPECT_LE(cache.reads() - beforeRound, codes.size());

    // Code has no declared type, so the integer 1 and the text '1' are stored as different values
    // and each matches only its own kind.
    db.exec("Create Table Kinds (Code, Name)");
    db.exec("Insert Into Kinds Values (1, 'number'), ('1', 'text')");
    const QString kind = QStringLiteral("Select Name From Kinds Where Code=?");
    EXPECT_EQ(cache.scalar(kind, {1}).toString(), "number");
    EXPECT_EQ(cache.scalar(kind, {QStringLiteral("1")}).toString(), "text");
    EXPECT_EQ(cache.scalar(kind, {1}).toString(), "number");

    // A null value is not the empty value of its kind: each gets the
    // file's own answer, asked in turn.
    const QString nullOrNot = QStringLiteral("Select Coalesce(?, 'null')");
    const QVariant nullText(QMetaType::fromType<QString>()), nullNumber(QMetaType::fromType<int>());
    // A null text, an empty text, a null int and a zero: four values the cache must keep apart.
    const QVariant values[] = {nullText, QStringLiteral(""), nullNumber, 0};
    for (int round = 0; round < 2; ++round)
        for (const QVariant& value : values)
            EXPECT_EQ(cache.scalar(nullOrNot, {value}), db.scalar(nullOrNot, {value})) << value.typeName() << value.isNull();
    EXPECT_EQ(db.scalar(nullOrNot, {nullText}).toString(), "null");
    EXPECT_EQ(db.scalar(nullOrNot, {0}).toString(), "0");

    // Values given as they are find the same kept answers: a text is not a
    // number, an empty text not a null one, and two values are told apart
    // in either order.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cache.scalarOf(kind, 1).toString(), "number");
        EXPECT_EQ(cache.scalarOf(kind, QStringLiteral("1")).toString(), "text");
        EXPECT_EQ(cache.scalar(nullOrNot, {nullText}).toString(), "null");
        EXPECT_EQ(cache.scalarOf(nullOrNot, QStringLiteral("")), db.scalar(nullOrNot, {QStringLiteral("")}));
        EXPECT_EQ(cache.scalarOf(nullOrNot, 0).toString(), "0");
        for (const QString& code : codes)
            EXPECT_EQ(cache.scalarOf(weight, code), db.scalar(weight, {code})) << code.toStdString();
    }
    const QString pair = QStringLiteral("Select ? || '-' || ?");
    // The same two values in swapped order must give a different answer, so their order belongs to
    // the key.
    EXPECT_EQ(cache.scalarOf(pair, QStringLiteral("a"), QStringLiteral("b")).toString(), "a-b");
    EXPECT_EQ(cache.scalarOf(pair, QStringLiteral("b"), QStringLiteral("a")).toString(), "b-a");
    EXPECT_EQ(cache.scalarOf(pair, QStringLiteral("a"), QStringLiteral("b")).toString(), "a-b");
    // No diameter 99 exists, so existsOf must answer false.
    EXPECT_FALSE(cache.existsOf(weight, QStringLiteral("99")));

    // The cache is cleared before the update, and the weight asked afterwards is expected to be
    // the new 1.0.
    cache.clear();
    db.exec("Update Diametro Set PesoU=1 Where Codigo='4'");
    EXPECT_DOUBLE_EQ(cache.scalar(weight, {"4"}).toDouble(), 1.0);
}
