// The data layer on both engines of the main database: the same schema and
// names, values that come back as they went in, case-blind prefixes, whole
// transactions, insertion order, and SQLite's reading of numbers in text.
#include "data/Database.h"
#include "data/MainDatabase.h"
#include "data/ReadOnlyQuery.h"
#include "data/Schema.h"
#include "data/Statement.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace cv;
using namespace cv::test;

namespace {

class EngineTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        CV_NEEDS_SERVER(GetParam());
        folder = std::make_unique<TestFolder>(GetParam());
        MainLocation::of(folder->path()).open(db);
    }
    std::unique_ptr<TestFolder> folder;
    Database db;
};

} // namespace

TEST_P(EngineTest, KeepsTheSchemaNamesOfEveryTable)
{
    EXPECT_EQ(db.engine(), GetParam());
    const QStringList tables = db.tables();
    for (const TableDef& t : Schema::mainTables()) {
        if (t.name == u"ValidaMarca")
            continue; // a session's scratch on the server
        ASSERT_TRUE(tables.contains(t.name)) << t.name.toStdString();
        EXPECT_EQ(db.columns(t.name), t.columnNames()) << t.name.toStdString();
    }
    EXPECT_TRUE(Schema::holdsMainSchema(db));
    // The catalogue came with it, and a query names columns as the schema does.
    const QueryResult result = readOnlyQuery(MainLocation::of(folder->path()), "Select Codigo, PesoU From Diametro Order By Orden");
    EXPECT_EQ(result.columns, (QStringList{"Codigo", "PesoU"}));
    EXPECT_GT(result.rows.size(), 5);
}

TEST_P(EngineTest, StoresValuesAsTypedAndChangesNothingElse)
{
    const QString hostile = QStringLiteral("O'Brien'; delete from ListaD; --");
    Statement s;
    for (const auto& [name, value, kind] : std::vector<std::tuple<QString, QString, FieldKind>>{
             {"Cliente", "900", FieldKind::Text}, {"Obra", "1", FieldKind::Text}, {"Frente", "F1", FieldKind::Text},
             {"Lista", hostile, FieldKind::Text}, {"Fecha", "2024-02-29", FieldKind::Date}, {"Pesop", "12.50", FieldKind::Number}})
        s.addField(name, value, kind, StatementMode::Insert);
    s.execute(db, "Lista", StatementMode::Insert);
    db.exec("Insert Into ListaD (Cliente, Obra, Lista, Fila, Longitud) Values (?, ?, ?, ?, ?)", {"900", "1", "L", 1, 4300});

    QSqlQuery q = db.exec("Select Lista, Fecha, Pesop From Lista Where Cliente=? And Lista=?", {"900", hostile});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), hostile);
    EXPECT_EQ(q.value(1).toString(), "2024-02-29");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12.5);
    EXPECT_EQ(db.scalar("Select Count(*) From ListaD").toInt(), 1);
    EXPECT_EQ(db.scalar("Select Longitud From ListaD").toString(), "4300"); // whole numbers stay whole
}

TEST_P(EngineTest, ReadsLikeSQLiteWhereTheEnginesDiffer)
{
    db.exec("Insert Into FigurasP (Empresa, Codigo, Nombre) Values ('C', '12abc', 'Gancho'), ('C', '7.9', 'gancho'), "
            "('C', 'x', 'GANCHO'), ('C', Null, 'otro')");
    // A prefix is case-blind for letters, and % or _ typed by a user are plain characters.
    const Where prefix = Where().eq("Empresa", "C").startsWith("Nombre", "ganch");
    EXPECT_EQ(db.scalar("Select Count(*) From FigurasP" + prefix.sql(), prefix.values()).toInt(), 3);
    const Where literal = Where().startsWith("Nombre", "g_n");
    EXPECT_EQ(db.scalar("Select Count(*) From FigurasP" + literal.sql(), literal.values()).toInt(), 0);
    // The leading whole number of a text; none reads as 0; a missing one stays missing.
    EXPECT_EQ(db.scalar("Select Sum(Cast(Codigo As Integer)) From FigurasP").toInt(), 19);
    EXPECT_EQ(db.scalar("Select Count(Cast(Codigo As Integer)) From FigurasP").toInt(), 3);
    // Insertion order survives on the server too.
    QStringList order;
    QSqlQuery q = db.exec("Select Nombre From FigurasP Order By rowid");
    while (q.next())
        order << q.value(0).toString();
    EXPECT_EQ(order, (QStringList{"Gancho", "gancho", "GANCHO", "otro"}));
    // Null-safe comparisons between two values.
    EXPECT_EQ(db.scalar("Select Count(*) From FigurasP a, FigurasP b Where a.Codigo Is b.Codigo").toInt(), 4);
}

TEST_P(EngineTest, AFailureHalfWayLeavesNothingWritten)
{
    const int before = db.scalar("Select Count(*) From Empresas").toInt();
    try {
        Transaction t(db);
        db.exec("Insert Into Empresas (Codigo, Nombre) Values (?, ?)", {"901", "Nueva"});
        db.exec("Insert Into NoSuchTable Values (1)");
        t.commit();
        FAIL() << "the second statement must fail";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.sentence().contains("Falta la tabla")) << error.description().toStdString();
    }
    EXPECT_EQ(db.scalar("Select Count(*) From Empresas").toInt(), before);
    // The connection goes on working after the failure.
    Transaction t(db);
    db.exec("Insert Into Empresas (Codigo, Nombre) Values (?, ?)", {"901", "Nueva"});
    t.commit();
    EXPECT_EQ(db.scalar("Select Count(*) From Empresas").toInt(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, bothEngines(), engineName);
