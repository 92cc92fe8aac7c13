/*
 * Checks how Statement turns fields into Insert, Update and Delete text and how execute writes
 * them. Each field carries a name, a value, a kind (text, number or date) and the mode it belongs
 * to, and text picks the fields of one mode. Update takes its condition from where(), while Delete
 * is given a Where argument. The rendered text doubles apostrophes and wraps dates in # signs, and
 * the executed statements are then checked against a real database.
 */
#include "data/Database.h"
#include "data/Statement.h"
#include "support/TestFolder.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace cv;

namespace {
constexpr auto Insert = StatementMode::Insert;
constexpr auto Update = StatementMode::Update;
constexpr auto Text = FieldKind::Text;
constexpr auto Number = FieldKind::Number;
constexpr auto Date = FieldKind::Date;
} // namespace

TEST(Statement, InsertLeavesOutEmptyValues)
{
    Statement s;
    s.addField("Cliente", "C01", Text, Insert);
    s.addField("Fila", 3, Number, Insert);
    s.addField("MarcaL", "", Text, Insert);
    s.addField("PesoE", QVariant(), Number, Insert);
    // In an Insert, an empty text and a null number are left out of the column list altogether.
    EXPECT_EQ(s.text("ListaD", Insert), "Insert Into ListaD (Cliente,Fila) Values ('C01',3)");
}

struct NumberCase {
    const char* typed;
    const char* written;
};

class StatementNumbers : public ::testing::TestWithParam<NumberCase> {};

// Only the leading number of the text counts. A comma ends it, text with no leading digits gives
// 0, leading spaces are skipped, and values beyond 15 significant digits come out in exponent
// form.
TEST_P(StatementNumbers, NumbersAreReadFromTheStartOfTheText)
{
    Statement s;
    s.addField("Longitud", QString::fromLatin1(GetParam().typed), Number, Insert);
    EXPECT_EQ(s.text("ListaD", Insert), QStringLiteral("Insert Into ListaD (Longitud) Values (%1)").arg(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(Typed, StatementNumbers,
                         ::testing::Values(NumberCase{"12.50", "12.5"}, NumberCase{"abc", "0"}, NumberCase{"1,5", "1"},
                                           NumberCase{"  -7.25cm", "-7.25"}, NumberCase{"0.1", "0.1"},
                                           NumberCase{"123456789012345678", "1.23456789012346e+17"},
                                           NumberCase{"3e2", "300"}));

TEST(Statement, UpdateWritesNullForEmptyNumbersAndDates)
{
    Statement s;
    s.where().eq("Cliente", "C01").eq("Lista", "L1");
    s.addField("Observaciones", "", Text, Update);
    s.addField("Fecha", QDate(2021, 3, 5), Date, Update);
    s.addField("Desde", "", Date, Update);
    s.addField("PesoE", "", Number, Update);
    // Unlike Insert, Update writes every field: an empty text stays '', but an empty date or
    // number becomes Null. The where() conditions follow the Set list, joined with And.
    EXPECT_EQ(s.text("Lista", Update),
              "Update Lista Set Observaciones='',Fecha=#2021-03-05#,Desde= Null ,PesoE= Null  Where Cliente='C01' And Lista='L1'");
}

TEST(Statement, DatesAreWrittenYearMonthDay)
{
    Statement s;
    s.addField("Fecha", QDate(2021, 3, 5), Date, Insert);
    s.addField("Desde", "2021-03-05", Date, Insert);
    s.addField("Hasta", "5/3/2021", Date, Insert);
    // A QDate, an ISO text and the text 5/3/2021 all come out as #2021-03-05#, so the slashed form
    // is read day first.
    EXPECT_EQ(s.text("Lista", Insert), "Insert Into Lista (Fecha,Desde,Hasta) Values (#2021-03-05#,#2021-03-05#,#2021-03-05#)");
}

TEST(Statement, ApostrophesAreDoubledInTheRenderedText)
{
    Statement s;
    s.addField("Nombre", "O'Brien", Text, Insert);
    EXPECT_EQ(s.text("Empresas", Insert), "Insert Into Empresas (Nombre) Values ('O''Brien')");
    // The Delete condition's value is escaped the same way, so its quotes stay inside the compared
    // text.
    EXPECT_EQ(s.text("Empresas", StatementMode::Delete, Where().eq("Codigo", "x' or '1'='1")),
              "Delete From Empresas Where Codigo='x'' or ''1''=''1'");
}

// Fields of the other mode, or with a kind or mode outside the enums, are skipped when rendering.
// reset clears both the fields and the condition.
TEST(Statement, FieldsOfAnotherModeOrKindAreIgnored)
{
    Statement s;
    s.addField("A", "1", Text, Insert);
    s.addField("B", "2", Text, Update);
    s.addField("C", "3", static_cast<FieldKind>(9), Insert);
    s.addField("D", "4", Text, static_cast<StatementMode>(7));
    EXPECT_EQ(s.text("T", Insert), "Insert Into T (A) Values ('1')");
    EXPECT_EQ(s.text("T", Update), "Update T Set B='2'");
    s.reset();
    EXPECT_EQ(s.fieldCount(Insert), 0);
    EXPECT_TRUE(s.where().isEmpty());
}

// Values typed by a user are stored as typed and change nothing else.
TEST(Statement, HostileValuesAreStoredAsTyped)
{
    // Each value goes into both Cliente and Lista through execute. The row inserted first is the
    // control that must survive.
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    const QStringList hostile = {"O'Brien", "'; delete from ListaD; --", "x' or '1'='1", "\"quoted\"", "100%_"};
    db.exec("Insert Into ListaD (Tipo, Cliente, Lista) Values ('FI', 'other', 'keep')");
    for (const QString& value : hostile) {
        Statement s;
        s.addField("Tipo", "FI", Text, Insert);
        s.addField("Cliente", value, Text, Insert);
        s.addField("Lista", value, Text, Insert);
        s.execute(db, "ListaD", Insert);
    }
    for (const QString& value : hostile)
        EXPECT_EQ(db.scalar("Select count(*) From ListaD Where Cliente=? And Lista=?", {value, value}).toInt(), 1) << value.toStdString();

    // A delete whose condition holds a hostile value removes only its own row.
    Statement s;
    s.execute(db, "ListaD", StatementMode::Delete, Where().eq("Cliente", "x' or '1'='1"));
    // Of the six rows (the five values plus the control), only the one whose Cliente equals the
    // quoted text is gone, which leaves five.
    EXPECT_EQ(db.scalar("Select count(*) From ListaD").toInt(), static_cast<int>(hostile.size()));
    EXPECT_EQ(db.scalar("Select count(*) From ListaD Where Cliente='other'").toInt(), 1);

    // An update with a hostile value touches only the rows of its condition.
    Statement u;
    u.where().eq("Cliente", "O'Brien");
    u.addField("MarcaL", "'; delete from ListaD; --", Text, Update);
    u.addField("PesoE", "", Number, Update);
    u.execute(db, "ListaD", Update);
    // Only the single row matched by the condition gets MarcaL, stored exactly as typed.
    EXPECT_EQ(db.scalar("Select count(*) From ListaD Where MarcaL Is Not Null").toInt(), 1);
    EXPECT_EQ(db.scalar("Select MarcaL From ListaD Where Cliente='O''Brien'").toString(), "'; delete from ListaD; --");
}

TEST(Statement, ExecutedValuesMatchTheRenderedOnes)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    Statement s;
    s.addField("Cliente", "C01", Text, Insert);
    s.addField("Obra", "2", Text, Insert);
    s.addField("Frente", "Unico", Text, Insert);
    s.addField("Lista", "L1", Text, Insert);
    s.addField("Pesop", "12.50", Number, Insert);
    s.addField("Fecha", "2021-03-05", Date, Insert);
    s.execute(db, "Lista", Insert);
    // Execution stores 12.50 as the number 12.5 and reads the date back as ISO text. PesoE, which
    // was not given, stays null.
    QSqlQuery q = db.exec("Select Pesop, Fecha, PesoE From Lista");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 12.5);
    EXPECT_EQ(q.value(1).toString(), "2021-03-05");
    EXPECT_TRUE(q.value(2).isNull());

    Statement u;
    u.where().eq("Cliente", "C01").eq("Lista", "L1");
    u.addField("Pesop", "", Number, Update);
    u.addField("Observaciones", "", Text, Update);
    u.execute(db, "Lista", Update);
    q = db.exec("Select Pesop, Observaciones From Lista");
    ASSERT_TRUE(q.next());
    // An emptied number becomes Null, while an emptied text stays an empty string rather than
    // Null.
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toString(), "");
    EXPECT_FALSE(q.value(1).isNull());
}

TEST(Statement, ABadDateFailsWithoutWriting)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    Statement s;
    s.addField("Cliente", "C01", Text, Insert);
    s.addField("Fecha", "mañana", Date, Insert);
    // A date that cannot be read throws DbError before anything is written, so Lista stays empty.
    EXPECT_THROW(s.execute(db, "Lista", Insert), DbError);
    EXPECT_EQ(db.scalar("Select count(*) From Lista").toInt(), 0);
}
