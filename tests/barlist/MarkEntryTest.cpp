// What one typed mark or dimension asks and leaves in its row: each question
// on limits once per entry, and a refused mark never leaves a row half of
// the old bar and half of the new mark.
#include "EditorFixture.h"

using namespace cv;

namespace {

const QString Commercial4 = QStringLiteral("La máxima longitud comercial de la barra No. 4 es 12 m.\n\nSi necesita mayor longitud "
                                           "debe consultar con Korvel Ulmec.\n\nDesea dejar esta medida mayor a 12m");
const QString StraightTransport = QStringLiteral("Más de 12 m. tiene problemas para el transporte. \n\nDesea dejar  esta "
                                                 "medida mayor de 12 m.\n\n");

class MarkEntry : public test::EditorFixture {
protected:
    void SetUp() override
    {
        test::EditorFixture::SetUp();
        chooseSite();
        typeList("L1");
    }
    QStringList asked() const { return session.dialogs.messageTexts(); }
};

} // namespace

// A straight bar over 12 m typed as a mark reaches the commercial-length
// question twice (the mark, then its one dimension) and the transport question
// twice (end of the dimensions, then the row): each is asked once.
TEST_F(MarkEntry, AnOverTwelveMetreMarkAsksEachQuestionOnce)
{
    expect(Answer::Yes, Commercial4);
    expect(Answer::Yes, StraightTransport);
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "41300R");
    EXPECT_EQ(asked(), QStringList({Commercial4, StraightTransport}));
    EXPECT_EQ(cell(1, BarGrid::Length), "1300");
    EXPECT_EQ(cell(1, BarGrid::FabricationFlag), "2");
    EXPECT_EQ(cell(1, BarGrid::TransportFlag), "3");

    // The next entry asks afresh.
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "2");
    expect(Answer::Yes, Commercial4);
    expect(Answer::Yes, StraightTransport);
    editor->userCellEdit("Lista", 2, BarGrid::Mark, "41300R");
    EXPECT_EQ(asked(), QStringList({Commercial4, StraightTransport, Commercial4, StraightTransport}));
    EXPECT_EQ(cell(2, BarGrid::TransportFlag), "3");
}

// Different questions of one entry are all asked: a straight bar lengthened
// in the dimension grid asks the dimension's question and then the row's.
TEST_F(MarkEntry, ADimensionOverTwelveMetresAsksBothOfItsQuestions)
{
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300R");
    ASSERT_EQ(editor->dims().lineCount(), 1);
    expect(Answer::Yes, Commercial4);
    expect(Answer::No, StraightTransport);
    editor->userCellEdit("Medidas", 1, DimensionGrid::Value, "1250");
    EXPECT_EQ(asked(), QStringList({Commercial4, StraightTransport}));
    // No to the row's question empties the row.
    EXPECT_EQ(cell(1, BarGrid::Mark), "");
    EXPECT_EQ(cell(1, BarGrid::Diameter), "");
}
