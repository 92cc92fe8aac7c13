// The editor's element without any window: what a command or an import does
// with a session (type marks and dimensions, save, load into another one).
#include "barlist/BarListSession.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace cv;

namespace {
class SessionWithoutWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.context.mainDb.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        session.context.mainDb.exec(
            "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
    }
    void TearDown() override
    {
        EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(session.dialogs.pending(), 0);
    }
    // A session on the element Viga 1 of list L1, as the editor's header would hold it.
    std::unique_ptr<BarListSession> open()
    {
        auto element = std::make_unique<BarListSession>(session.context);
        element->prepareCatalogue();
        element->setVisibleRows(10);
        element->resetBars();
        const std::pair<HeaderField, const char*> header[] = {
            {HeaderField::ClientCode, "900"}, {HeaderField::SiteCode, "2"}, {HeaderField::Sector, "Unico"},
            {HeaderField::List, "L1"},        {HeaderField::Element, "Viga"}, {HeaderField::Number, "1"},
            {HeaderField::Plan, "1"},         {HeaderField::Quantity, "2"}};
        for (const auto& [field, text] : header)
            element->setHeader(field, QString::fromLatin1(text));
        element->applyQuantityFormulas();
        return element;
    }
    const Database& db() { return session.context.mainDb; }

    test::TestFolder folder;
    test::TestSession session{folder};
};
} // namespace

TEST_F(SessionWithoutWindow, TypesMarksAndDimensionsSavesAndLoadsBack)
{
    auto element = open();
    ASSERT_TRUE(element->readMark(1, "4300L"));
    ASSERT_TRUE(element->setPieces(1, "3"));
    ASSERT_TRUE(element->readMark(2, "3100E"));
    // A stirrup's open sides take typed values before its pieces.
    ASSERT_TRUE(element->enterDimension(3, "20"));
    ASSERT_TRUE(element->enterDimension(5, "30"));
    ASSERT_TRUE(element->setPieces(2, "10"));
    EXPECT_EQ(element->bars().text(BarGrid::Total, 1), "6"); // 3 pieces x 2 elements
    EXPECT_FALSE(element->header(HeaderField::ElementWeight).isEmpty());
    ASSERT_TRUE(element->save());
    EXPECT_EQ(db().scalar("Select Count(*) From ListaD Where Lista='L1' And Elemento='Viga'").toInt(), 2);

    auto again = open();
    again->load(QStringLiteral("FI"));
    EXPECT_EQ(again->bars().text(BarGrid::Mark, 1), "4300L");
    EXPECT_EQ(again->bars().text(BarGrid::Mark, 2), "3100E");
    EXPECT_EQ(again->bars().text(BarGrid::valueColumn(3), 2), "20");
    EXPECT_EQ(again->header(HeaderField::Quantity), "2");
    EXPECT_EQ(again->header(HeaderField::ElementWeight), element->header(HeaderField::ElementWeight));
}

TEST_F(SessionWithoutWindow, AnEqualMarkAddsItsPiecesWhenTheUserAgrees)
{
    auto element = open();
    element->readMark(1, "4300L");
    element->setPieces(1, "3");
    session.dialogs.answerMessage(Answer::Yes,
                                  QString("Esta Marca ya existe en la fila numero 1 desea que el sistema la sume la Cantidad"));
    element->readMark(2, "4300L");
    element->setPieces(2, "2");
    EXPECT_EQ(element->bars().text(BarGrid::Pieces, 1), "5");
    EXPECT_EQ(element->bars().text(BarGrid::Mark, 2), "");
}

TEST_F(SessionWithoutWindow, ABarMergedFromTheSecondRowKeepsTheElementWeightCurrent)
{
    auto element = open();
    element->readMark(1, "4600L");
    element->setPieces(1, "4");
    session.dialogs.answerMessage(Answer::Yes);
    element->readMark(2, "4600L");
    element->setPieces(2, "2");
    ASSERT_EQ(element->bars().text(BarGrid::Pieces, 1), "6");
    // Two elements of 6 × 5.964 kg, not the first row's 4 bars (48).
    EXPECT_EQ(element->header(HeaderField::ElementWeight), "72");
}

// A load leaves the grid as long as adding a row whenever the next one would
// be the last leaves it: never fewer rows than shown, two after the last bar;
// long elements come in blocks of rows, the spare ones taken off.
TEST_F(SessionWithoutWindow, ALoadLeavesTwoRowsAfterTheLastBar)
{
    auto element = open();
    ASSERT_TRUE(element->readMark(1, "4300L"));
    ASSERT_TRUE(element->setPieces(1, "3"));
    ASSERT_TRUE(element->save());
    QStringList columns;
    QSqlQuery names = db().exec("Select name From pragma_table_info('ListaD')");
    while (names.next())
        columns << names.value(0).toString();
    QStringList copied = columns;
    copied.replaceInStrings(QRegularExpression("^Fila$"), "Fila + k");
    for (const auto& [stored, rows] : {std::pair{2, 10}, {9, 11}, {300, 302}}) {
        db().exec("Delete From ListaD Where Fila > 1");
        db().exec(QString("Insert Into ListaD (%1) Select %2 From ListaD, (With Recursive c(k) As (Select 1 Union All Select k + 1 "
                          "From c Where k < ?) Select k From c) Where Fila = 1")
                      .arg(columns.join(','), copied.join(',')),
                  {stored - 1});
        auto again = open();
        again->load(QStringLiteral("FI"));
        EXPECT_EQ(again->bars().rowCount(), rows) << stored << " bars";
        EXPECT_EQ(again->bars().text(BarGrid::Mark, stored), "4300L") << stored << " bars";
        EXPECT_EQ(again->bars().text(BarGrid::Mark, stored + 1), "") << stored << " bars";
        EXPECT_NEAR(again->elementWeightKg().value_or(0), stored * element->elementWeightKg().value_or(0), 1e-6) << stored << " bars";
    }
}

// Rows pasted into the bar grid leave ten spare rows after the grid's end.
TEST_F(SessionWithoutWindow, PastedRowsLeaveTenSpareRows)
{
    auto element = open();
    const int before = element->bars().rowCount();
    element->bars().sheet().setActiveCell(BarGrid::Mark, 1);
    element->bars().sheet().userPaste(BarGrid::Mark, 1, "4300L\t4300L\t4\t300\n4600L\t4600L\t4\t600\n");
    EXPECT_EQ(element->bars().rowCount(), before + 10);
    EXPECT_EQ(element->bars().text(BarGrid::Mark, 2), "4600L");
}
