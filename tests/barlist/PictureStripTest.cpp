// The picture strip beside the bar grid: its layout from the catalogue and
// what a click on a picture does to the active bar row.
#include "barlist/Form3.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace cv;

namespace {
// Each test starts on a Form3 whose client, site, list L1 and element Viga are already chosen, so
// the bar grid's first row is ready for input.
class PictureStripFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The company and site rows go in before the form opens, and are then picked by their
        // names.
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
        editor->userSetText("FElemento", "Viga");
    }
    void TearDown() override
    {
        // Any failure the scripted dialogs recorded fails the test, printed one per line.
        EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString();
    }
    const Database& db() { return session.context.mainDb; }
    // Queues the answer given to a message with this text; each test queues it before the action
    // that raises the message.
    void expect(Answer a, const QString& text) { session.dialogs.answerMessage(a, text); }
    QString cell(int row, int column) { return editor->cellText("Lista", row, column); }
    // Clicks the strip's picture of a shape code, as the user would.
    void clickShape(const QString& code)
    {
        // Maps the code's place in the code-ordered catalogue to the strip's four-wide layout:
        // index 5 lands on row 2, column 2. A code missing from the catalogue stops the helper
        // through ASSERT_GE.
        const QStringList codes = catalogueCodes();
        const int i = codes.indexOf(code);
        ASSERT_GE(i, 0) << code.toStdString();
        editor->userCellClick("FigurasKorvel", i / 4 + 1, i % 4 + 1);
    }
    QStringList catalogueCodes()
    {
        // Ordered by Codigo, as the strip is, so indexes here match picture positions.
        QStringList codes;
        QSqlQuery q = db().exec("Select Codigo From Figuras Order By Codigo");
        while (q.next())
            codes << q.value(0).toString();
        return codes;
    }

    // Declared before session, which is built from it; members are initialized in this order.
    test::TestFolder folder;
    test::TestSession session{folder};
    Form3* editor = nullptr;
};
} // namespace

TEST_F(PictureStripFlow, HoldsTheCatalogueFourToARowWithCodesFourColumnsRight)
{
    const Sheet& strip = editor->strip().sheet();
    const QStringList codes = catalogueCodes();
    ASSERT_GT(codes.size(), 8);
    // The row count is the code count divided by four, rounded up: 10 codes give (10 + 3) / 4 = 3
    // rows.
    EXPECT_EQ(strip.rowCount(), (codes.size() + 3) / 4);
    for (int i = 0; i < codes.size(); ++i) {
        const int row = i / 4 + 1, column = i % 4 + 1;
        // Each picture at (column, row) has its code in the hidden column four to its right.
        EXPECT_EQ(strip.text(column + 4, row), codes[i]) << i;
        EXPECT_EQ(editor->strip().codeAt(column, row), codes[i]);
        EXPECT_EQ(strip.cellKind(column, row), CellKind::Picture);
    }
    for (int column = 5; column <= 8; ++column)
        EXPECT_TRUE(strip.isColumnHidden(column));
    // The pictures are the catalogue's files in the application folder.
    const QString first = strip.picture(1, 1);
    EXPECT_TRUE(first.startsWith(folder.path() + "/Catalogo/")) << first.toStdString();
    EXPECT_EQ(QFileInfo(first).fileName(),
              db().scalar("Select Imagen From Figuras Where Codigo = ?", {codes[0]}).toString());
    // A click beside the last picture of a short row finds no shape.
    EXPECT_TRUE(editor->strip().codeAt(5, 1).isEmpty());
}

TEST_F(PictureStripFlow, APictureNeedsTheRowsDiameterFirst)
{
    expect(Answer::Ok, "Debe seleccionar el Diametro para seleccionar la figura");
    clickShape("101");
    ASSERT_EQ(session.dialogs.messages().size(), 1u);
    EXPECT_EQ(session.dialogs.messages().back().icon, Icon::Error);
    // The refused click leaves the row without a shape and the dimension grid empty.
    EXPECT_TRUE(cell(1, BarGrid::ShapeCode).isEmpty());
    EXPECT_FALSE(editor->dims().lineCount() > 0);
}

TEST_F(PictureStripFlow, APictureReplacesTheRowsShapeAndItsDimensions)
{
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    clickShape("102");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "102");
    const int linesOf102 = editor->dims().lineCount();
    ASSERT_GT(linesOf102, 0);
    // The row's fabrication and transport flags belong to the old shape too.
    editor->bars().setText(BarGrid::FabricationFlag, 1, "1");
    editor->bars().setText(BarGrid::TransportFlag, 1, "3");

    clickShape("000");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "000");
    EXPECT_EQ(cell(1, BarGrid::ShapeName), db().scalar("Select Nombre From Figuras Where Codigo='000'").toString());
    const int lines = editor->dims().lineCount();
    EXPECT_LT(lines, linesOf102);
    // Nothing of the former shape's dimensions stays on the row.
    for (int k = lines + 1; k <= 15; ++k) {
        EXPECT_TRUE(cell(1, BarGrid::letterColumn(k)).isEmpty()) << k;
        EXPECT_TRUE(cell(1, BarGrid::valueColumn(k)).isEmpty()) << k;
    }
    EXPECT_EQ(cell(1, BarGrid::Diameter), "4");
    EXPECT_TRUE(cell(1, BarGrid::FabricationFlag).isEmpty());
    EXPECT_TRUE(cell(1, BarGrid::TransportFlag).isEmpty());
}

TEST_F(PictureStripFlow, AMarkWithoutLettersTakesThePicturesLetters)
{
    expect(Answer::Ok, "Usted esta Utilizando la Marca Korvel Ulmec, La Figura 0 No es una Figura Valida");
    // A mark of diameter and length with no shape letters; typing it raises the message answered
    // above.
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300");
    clickShape("101");
    // The picture's letter L is appended, and diameter 4 and cut length 300 come from the mark's
    // digits.
    EXPECT_EQ(cell(1, BarGrid::Mark), "4300L");
    EXPECT_EQ(cell(1, BarGrid::ShapeCode), "101");
    EXPECT_EQ(cell(1, BarGrid::Diameter), "4");
    EXPECT_EQ(editor->dims().cutLength(), "300");
}

TEST_F(PictureStripFlow, ActsOnlyWhileTheBarGridIsShown)
{
    editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
    session.dialogs.answerMessage(Answer::No); // the typed diameter is not kept
    editor->userClick("Command3");
    // The stock grid now replaces the bar grid, so the later click must neither set a shape nor
    // ask for a diameter.
    ASSERT_FALSE(editor->control("Lista").visible());
    clickShape("101");
    EXPECT_TRUE(cell(1, BarGrid::ShapeCode).isEmpty());
    EXPECT_TRUE(session.dialogs.messageTexts().filter("Debe seleccionar").isEmpty());
}

TEST(PictureStripScript, AScriptClicksAPicture)
{
    test::TestFolder folder;
    // The answer Aceptar meets the diameter error; cellclick picks row 1, column 2, the
    // catalogue's second picture; show reads column 6, that picture's hidden code column (2 + 4),
    // which holds 101.
    const auto outcome = test::runScript(folder, R"(open Form3
answer Aceptar
cellclick FigurasKorvel 1 2
show FigurasKorvel 1 6
)");
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join('\n').toStdString();
    const QString transcript = outcome.transcript.join('\n');
    EXPECT_TRUE(transcript.contains(R"(message error OK "Debe seleccionar el Diametro para seleccionar la figura")"))
        << transcript.toStdString();
    EXPECT_TRUE(transcript.contains("101")) << transcript.toStdString();
}
