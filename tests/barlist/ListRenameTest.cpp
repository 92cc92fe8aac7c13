// Names given in the copy and rename boxes of the editor: they follow the
// rule of the header's key boxes, and the editor goes on with the new name.
#include "EditorFixture.h"

using namespace cv;

namespace {
const QChar Acute(0x00B4);

class ListRename : public test::EditorFixture {
protected:
    // List L1 with the element Viga (one bar) saved.
    void saveList()
    {
        chooseSite();
        typeList("L1");
        editor->userCheck("FMarca", false);
        typeBar(1, "4", "300", "2");
        editor->userClick("Grabar");
    }
    void renameList(const QString& answer)
    {
        expect(Answer::Yes, "Desea Cambiar el nombre de la Cartilla");
        session.dialogs.answerInput(answer);
        editor->userClick("Command7");
    }
    int rows(const QString& list) { return db().scalar("Select count(*) From ListaD Where Lista=?", {list}).toInt(); }
    int headers() { return db().scalar("Select count(*) From Lista").toInt(); }
};
} // namespace

TEST_F(ListRename, TheEditorGoesOnWithTheRenamedList)
{
    saveList();
    renameList("L9");
    EXPECT_EQ(shown("FLista"), "L9");
    EXPECT_EQ(shown("FElemento"), "Viga");
    // The next save replaces the element's rows in the renamed list.
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    editor->userClick("Grabar");
    EXPECT_EQ(rows("L1"), 0);
    EXPECT_EQ(rows("L9"), 1);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(db().scalar("Select Cantidad From ListaD").toInt(), 5);
}

TEST_F(ListRename, NamesFromTheInputBoxesFollowTheKeyBoxRule)
{
    saveList();
    struct Case {
        QString typed;
        QString stored;
    };
    const std::vector<Case> cases = {
        {"  L1 O'Hara ", QString("L1 O") + Acute + "Hara"},
        {"Torre 'B' sur oriental 2", QString("Torre ") + Acute + "B" + Acute + " sur orient"}, // 20 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        renameList(c.typed);
        EXPECT_EQ(rows(c.stored), 1);
        EXPECT_EQ(shown("FLista"), c.stored);
        // The box selects the list again as stored, and a save stays in it.
        editor->userPick("FLista", c.stored);
        editor->userPick("ElementosD", "Viga  1");
        EXPECT_EQ(cell(1, BarGrid::Pieces), "2");
        editor->userClick("Grabar");
        EXPECT_EQ(headers(), 1);
        EXPECT_EQ(rows(c.stored), 1);
    }

    // A copy of the list and of the element, named with apostrophes.
    expect(Answer::No, "Desea Cambiar el nombre de la Cartilla");
    expect(Answer::Yes, "Esta seguro de copiar esta Cartavarra");
    session.dialogs.answerInput(QString("Copia 'A'"));
    editor->userClick("Command7");
    EXPECT_EQ(rows(QString("Copia ") + Acute + "A" + Acute), 1);

    editor->userPick("FLista", cases.back().stored);
    editor->userPick("ElementosD", "Viga  1");
    expect(Answer::Yes, "Desea copiar el elemento");
    session.dialogs.answerInput(QString(" Viga O'Neil del eje 12 "));
    editor->userClick("ImportarEle");
    const QString element = QString("Viga O") + Acute + "Neil del"; // 16 characters, less the leading blank
    EXPECT_EQ(db().scalar("Select count(*) From ListaD Where Elemento=?", {element}).toInt(), 1);
    EXPECT_TRUE(editor->control("ElementosD").items().contains(element + "  1"));
}
