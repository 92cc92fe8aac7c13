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

// A refused mark typed over a row that holds a bar leaves the row without a
// bar: nothing of the old bar stays beside the new mark, the element weight
// drops it and a save stores only the other rows.
TEST_F(MarkEntry, ARefusedMarkOverABarLeavesTheRowEmpty)
{
    const struct {
        const char* mark;
        const char* markLeft; // what the mark cell keeps
        std::vector<std::pair<Answer, QString>> boxes;
    } cases[] = {
        {"21200R", "", {{Answer::Ok, "Este producto no se fabrica, Por favor digite Otro"}}},
        {"4ABL", "4ABL", {{Answer::Ok, "Esta no es una marca valida, Por favor revise"}}},
        {"3101E", "3101E", {{Answer::Ok, "La longitud del estribo debe ser un numero par, el que Ud. digito es Impar"}}},
        {"1300L", "1300L", {{Answer::Ok, "Usted esta Utilizando la Marca Korvel Ulmec, El Diametro 1 No es un diametro valido"}}},
        {"4300Q", "4300Q", {{Answer::Ok, "Usted esta Utilizando la Marca Korvel Ulmec, La Figura Q No es una Figura Valida"}}},
        {"41400R", "", {{Answer::No, Commercial4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        db().exec("Delete From ListaD");
        editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
        editor->userCellEdit("Lista", 1, BarGrid::Pieces, "3");
        editor->userCellEdit("Lista", 2, BarGrid::Mark, "5600L");
        editor->userCellEdit("Lista", 2, BarGrid::Pieces, "2");
        ASSERT_EQ(cell(1, BarGrid::Diameter), "4");
        ASSERT_EQ(shown("FPesoE"), "28"); // 3 x 3 m x 0.994 + 2 x 6 m x 1.552 kg/m

        for (const auto& [answer, text] : c.boxes)
            expect(answer, text);
        editor->userCellEdit("Lista", 1, BarGrid::Mark, c.mark);
        EXPECT_EQ(cell(1, BarGrid::Mark), c.markLeft);
        for (int column : std::initializer_list<int>{BarGrid::CompanyMark, BarGrid::Diameter, BarGrid::Length, BarGrid::ShapeName, BarGrid::Pieces,
                           BarGrid::Total, BarGrid::Grade, BarGrid::ShapeCode, BarGrid::UnitWeight, BarGrid::LineWeight,
                           BarGrid::Picture, BarGrid::letterColumn(1), BarGrid::valueColumn(1), BarGrid::FabricationFlag,
                           BarGrid::TransportFlag})
            EXPECT_EQ(cell(1, column), "") << "column " << column;
        EXPECT_EQ(editor->dims().lineCount(), 0);
        EXPECT_EQ(shown("FPesoE"), "19");
        // The next row is untouched.
        EXPECT_EQ(cell(2, BarGrid::Mark), "5600L");
        EXPECT_EQ(cell(2, BarGrid::Pieces), "2");

        editor->userClick("Grabar");
        EXPECT_EQ(db().scalar("Select Group_Concat(Marca || ':' || Diametro || ':' || Longitud) From ListaD").toString(),
                  "5600L:5:600");
        // The row is typed again for the next case.
        editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
        editor->userCellEdit("Lista", 1, BarGrid::Pieces, "3");
    }
}
