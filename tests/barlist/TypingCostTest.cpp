// What typing and deleting cost, counted rather than timed: the main
// database file is written only by a save (its change counter moves once per
// commit), a block of rows leaves the grid in one pass, and the register of
// company marks still numbers as before once the save has stored it.
#include "barlist/BarListSession.h"
#include "barlist/MarkRegister.h"
#include "barlist/Marks.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace cv;

namespace {

// Bytes 24 to 27 of an SQLite file count the commits that changed it.
quint32 fileChangeCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(28);
    if (header.size() < 28)
        return 0;
    return (quint32(quint8(header[24])) << 24) | (quint32(quint8(header[25])) << 16) | (quint32(quint8(header[26])) << 8)
        | quint32(quint8(header[27]));
}

// Every statement the connection starts while it lives, by its text.
class StatementLog {
public:
    explicit StatementLog(const Database& db)
        : m_handle(*static_cast<sqlite3* const*>(db.handle().driver()->handle().constData()))
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementLog::traced, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    QStringList statements;

private:
    static int traced(unsigned, void* self, void* statement, void*)
    {
        static_cast<StatementLog*>(self)->statements << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        return 0;
    }
    sqlite3* m_handle;
};

class TypingCost : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        rebuildMarkRegister(db(), "900", "2");
    }
    void TearDown() override
    {
        EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString();
    }
    std::unique_ptr<BarListSession> open(const char* element = "Viga")
    {
        auto s = std::make_unique<BarListSession>(session.context);
        s->prepareCatalogue();
        s->setVisibleRows(10);
        s->resetBars();
        const std::pair<HeaderField, const char*> header[] = {
            {HeaderField::ClientCode, "900"}, {HeaderField::SiteCode, "2"}, {HeaderField::Sector, "Unico"},
            {HeaderField::List, "L1"},        {HeaderField::Element, element}, {HeaderField::Number, "1"},
            {HeaderField::Plan, "1"},         {HeaderField::Quantity, "2"}};
        for (const auto& [field, text] : header)
            s->setHeader(field, QString::fromLatin1(text));
        s->applyQuantityFormulas();
        return s;
    }
    static QString markOf(int i) { return QStringLiteral("4%1L").arg(200 + i); }
    // A mark, then its hook and straight part typed (the end of the entry
    // numbers the company mark), then the pieces.
    static void typeBar(BarListSession& s, int row, int i)
    {
        ASSERT_TRUE(s.readMark(row, markOf(i)));
        DimensionGrid& d = s.dims();
        ASSERT_TRUE(s.enterDimension(1, QString::number(d.number(1) + 1 + i % 3)));
        const int last = d.lastVisibleLine();
        ASSERT_TRUE(s.enterDimension(last, QString::number(d.number(last) - 1)));
        ASSERT_TRUE(s.setPieces(row, QString::number(1 + i % 4)));
    }
    void typeRows(BarListSession& s, int rows)
    {
        for (int i = 0; i < rows; ++i)
            typeBar(s, i + 1, i);
    }
    const Database& db() { return session.context.mainDb; }
    QString dbPath() const { return session.context.mainDbPath; }

    test::TestFolder folder;
    test::TestSession session{folder};
};

} // namespace

TEST_F(TypingCost, TypingWritesNothingToTheFileAndASaveCommitsOnce)
{
    for (const int rows : {3, 40}) {
        auto element = open(rows == 3 ? "Viga" : "Columna");
        const quint32 before = fileChangeCounter(dbPath());
        typeRows(*element, rows);
        EXPECT_EQ(fileChangeCounter(dbPath()), before) << rows << " rows typed";
        ASSERT_TRUE(element->save());
        EXPECT_EQ(fileChangeCounter(dbPath()), before + 1) << rows << " rows saved";
        EXPECT_EQ(db().scalar("Select Count(*) From ListaD Where Elemento=?", {element->header(HeaderField::Element)}).toInt(),
                  rows);
    }
}

TEST_F(TypingCost, TheMarksOfSavedRowsAreKeptInTheRegister)
{
    auto element = open();
    typeRows(*element, 5);
    const QString numbered = element->bars().text(BarGrid::CompanyMark, 2);
    ASSERT_FALSE(numbered.isEmpty());
    EXPECT_EQ(db().scalar("Select Count(*) From ValidaMarca").toInt(), 0); // still waiting with the unsaved rows
    ASSERT_TRUE(element->save());
    EXPECT_EQ(db().scalar("Select Count(*) From ValidaMarca Where Cliente='900' And Obra='2'").toInt(), 5);

    // Another connection (another run of the program) numbers from the stored register.
    Database other;
    other.open(dbPath());
    std::array<double, 15> dims{};
    for (int k = 0; k < 15; ++k)
        dims[k] = element->bars().sheet().number(BarGrid::valueColumn(k + 1), 2);
    const QString prefix = companyMarkPrefix("4", "W60", element->bars().sheet().number(BarGrid::Length, 2),
                                             shapeLetters(other, "101"));
    const auto known = registeredCompanyMark(other, "900", "2", prefix, dims);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->text, numbered);
}

// The new marks are held by the connection while typing; a save that fails
// after they reached the waiting table and is undone must not take them along.
TEST_F(TypingCost, TheNewMarksOutliveASaveThatIsUndone)
{
    auto element = open();
    typeRows(*element, 5);
    db().exec("Create Trigger refuse_row Before Insert On ListaD When New.Fila = 4 "
              "Begin Select Raise(Abort, 'disco lleno'); End");
    session.dialogs.answerMessage(Answer::Ok);
    EXPECT_FALSE(element->save());
    EXPECT_EQ(db().scalar("Select Count(*) From ListaD").toInt(), 0);
    EXPECT_EQ(db().scalar("Select Count(*) From ValidaMarca").toInt(), 0);

    db().exec("Drop Trigger refuse_row");
    ASSERT_TRUE(element->save());
    EXPECT_EQ(db().scalar("Select Count(*) From ListaD").toInt(), 5);
    EXPECT_EQ(db().scalar("Select Count(*) From ValidaMarca Where Cliente='900' And Obra='2'").toInt(), 5);
}

TEST_F(TypingCost, UnsavedMarksGoWithTheRegisterWhenASiteIsChosenAgain)
{
    auto element = open();
    typeRows(*element, 3);
    rebuildMarkRegister(db(), "900", "2");
    // Nothing saved: the register starts from the stored rows alone, and the same bar numbers as the first time.
    auto again = open("Muro");
    typeRows(*again, 3);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(again->bars().text(BarGrid::CompanyMark, row), element->bars().text(BarGrid::CompanyMark, row)) << row;
}

TEST_F(TypingCost, ABlockOfRowsLeavesTheGridInOnePass)
{
    auto element = open();
    typeRows(*element, 12);
    int passes = 0;
    QObject::connect(&element->bars().sheet(), &Sheet::rowsRemoved, [&passes](int, int) { ++passes; });
    element->deleteBarRows(3, 9);
    EXPECT_EQ(passes, 1);

    // The grid is as if only the rows left had been typed.
    auto expected = open("Muro");
    const int kept[] = {0, 1, 9, 10, 11};
    for (int i = 0; i < 5; ++i)
        typeBar(*expected, i + 1, kept[i]);
    for (int row = 1; row <= 6; ++row)
        for (int column : {int(BarGrid::Mark), int(BarGrid::Pieces), int(BarGrid::Total), int(BarGrid::LineWeight)})
            EXPECT_EQ(element->bars().text(column, row), expected->bars().text(column, row)) << row << "," << column;
    EXPECT_EQ(element->header(HeaderField::ElementWeight), expected->header(HeaderField::ElementWeight));
    EXPECT_EQ(element->bars().text(BarGrid::Work, 1), "2");
}

TEST_F(TypingCost, OnceItsShapeIsKnownATypedRowAsksTheFileNothing)
{
    auto element = open();
    typeRows(*element, 3); // the catalogue answers for this shape and size are read here
    StatementLog log(db());
    for (int i = 3; i < 30; ++i)
        typeBar(*element, i + 1, i);
    // Only the new company marks, waiting in the connection's temporary
    // table (never the file) until the save: one per row at most.
    EXPECT_LE(log.statements.size(), 27);
    for (const QString& sql : log.statements)
        EXPECT_TRUE(sql.startsWith("Insert Into temp.ValidaMarcaNueva")) << sql.toStdString();
    // The register still numbers as the stored one would: a fresh connection agrees after the save.
    ASSERT_TRUE(element->save());
    Database other;
    other.open(dbPath());
    for (int row : {4, 17, 30}) {
        std::array<double, 15> dims{};
        for (int k = 0; k < 15; ++k)
            dims[k] = element->bars().sheet().number(BarGrid::valueColumn(k + 1), row);
        const QString mark = element->bars().text(BarGrid::CompanyMark, row);
        const QString prefix = companyMarkPrefix("4", "W60", element->bars().sheet().number(BarGrid::Length, row),
                                                 shapeLetters(other, element->bars().text(BarGrid::ShapeCode, row)));
        const auto known = registeredCompanyMark(other, "900", "2", prefix, dims);
        ASSERT_TRUE(known.has_value()) << row;
        EXPECT_EQ(known->text, mark) << row;
    }
}

TEST_F(TypingCost, StoredHookLengthsReachTheNextTypedRow)
{
    auto element = open();
    element->setOption(EditorOption::StandardHooks, true);
    ASSERT_TRUE(element->readMark(1, "4300L"));
    QStringList before;
    for (int line = 1; line <= element->dims().lineCount(); ++line)
        before << element->dims().value(line);
    // The user's own hook for bar No. 4, stored from the hook grid.
    for (int line = 1; line <= element->hooks().rowCount(); ++line)
        if (element->hooks().text(1, line) == "4")
            element->hooks().setText(2, line, "33");
    ASSERT_TRUE(element->storeCustomHooks());
    ASSERT_TRUE(element->readMark(1, "4310L"));
    QStringList after;
    for (int line = 1; line <= element->dims().lineCount(); ++line)
        after << element->dims().value(line);
    EXPECT_TRUE(after.contains("33")) << after.join(',').toStdString() << " was " << before.join(',').toStdString();
    EXPECT_FALSE(before.contains("33"));
}
