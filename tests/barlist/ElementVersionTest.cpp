// Two programs on one application folder saving the same element: a save
// never replaces rows that somebody else stored after this editor loaded
// them, and says so; saves of different elements both go through.
#include "EditorFixture.h"
#include "barlist/ElementVersion.h"
#include "data/MainDatabase.h"

#include <QProcess>
#include <functional>
#include <QSysInfo>

namespace cv::test {

namespace {

class ElementVersionTest : public EngineEditorFixture {
protected:
    void SetUp() override
    {
        EngineEditorFixture::SetUp();
        if (IsSkipped())
            return;
        // The element as both users find it: one bar of 300.
        chooseSite();
        typeList("L1");
        editor->userCheck("FMarca", false);
        typeBar(1, "4", "300", "2");
        editor->userClick("Grabar");
        ASSERT_EQ(stored(), QStringList({"1|4|300|2"}));
    }

    static void load(Form3& form)
    {
        form.userPick("FCliente", "Constructora Sol");
        form.userPick("FObra", "Torre Norte");
        form.userPick("FLista", "L1");
        form.userPick("ElementosD", "Viga  1");
        form.userCheck("FMarca", false);
    }

    // The other user, in a program of its own: loads, changes the pieces, saves.
    void otherUserSaves(const QString& pieces)
    {
        TestSession other{folder};
        auto* form = qobject_cast<Form3*>(other.host->open("Form3"));
        ASSERT_NE(form, nullptr);
        load(*form);
        form->userCellEdit("Lista", 1, BarGrid::Pieces, pieces);
        form->userClick("Grabar");
        EXPECT_TRUE(other.dialogs.failures().isEmpty()) << other.dialogs.failures().join('\n').toStdString();
    }

    QStringList stored(const QString& element = "Viga")
    {
        QStringList rows;
        QSqlQuery q = db().exec("Select Fila, Diametro, Longitud, Cantidad From ListaD Where Elemento=? Order By Fila",
                                {element});
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join('|');
        return rows;
    }

    QString conflictMessage() const
    {
        for (const auto& m : session.dialogs.messages())
            if (m.text.contains("fue grabado"))
                return m.text;
        return {};
    }
};

} // namespace

TEST_P(ElementVersionTest, ASaveNeverReplacesRowsAnotherUserStoredMeanwhile)
{
    load(*editor);
    otherUserSaves("7");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    session.dialogs.answerMessage(Answer::Cancel);
    editor->userClick("Grabar");

    EXPECT_EQ(stored(), QStringList({"1|4|300|7"})); // the other user's rows stay
    const QString text = conflictMessage();
    EXPECT_TRUE(text.startsWith("El elemento Viga  1 (plano 1) fue grabado por ")) << text.toStdString();
    // Who and when: the record of the other program's save.
    EXPECT_TRUE(text.contains("en el equipo " + QSysInfo::machineHostName())) << text.toStdString();
    EXPECT_TRUE(text.contains(QDate::currentDate().toString("dd/MM/yyyy"))) << text.toStdString();
    EXPECT_TRUE(text.contains("No: grabar lo que usted digitó como otro elemento."));
    EXPECT_EQ(session.dialogs.messages().back().buttons, Buttons::YesNoCancel);
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Pieces), "5"); // what was typed is still there
    EXPECT_EQ(session.dialogs.busyDepth(), 0);
}

TEST_P(ElementVersionTest, ReloadShowsTheStoredRows)
{
    load(*editor);
    otherUserSaves("7");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    session.dialogs.answerMessage(Answer::Yes);
    editor->userClick("Grabar");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Pieces), "7");
    EXPECT_EQ(stored(), QStringList({"1|4|300|7"}));
    // Now that the editor knows the stored rows, the next save goes through.
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "9");
    editor->userClick("Grabar");
    EXPECT_EQ(stored(), QStringList({"1|4|300|9"}));
}

TEST_P(ElementVersionTest, WhatWasTypedCanBeSavedAsAnotherElement)
{
    load(*editor);
    otherUserSaves("7");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    session.dialogs.answerMessage(Answer::No);
    session.dialogs.answerInput(QStringLiteral("Viga"));       // the same name: refused
    session.dialogs.answerMessage(Answer::Ok, "Ya existe el elemento Viga número 1 del plano 1 en esta Cartilla");
    session.dialogs.answerInput(QStringLiteral("Viga'B  x"));
    editor->userClick("Grabar");
    EXPECT_EQ(stored(), QStringList({"1|4|300|7"}));
    EXPECT_EQ(stored(QString::fromUtf8("Viga´B x")), QStringList({"1|4|300|5"}));
    EXPECT_EQ(shown("FElemento"), QString::fromUtf8("Viga´B x"));
    EXPECT_TRUE(editor->control("ElementosD").items().contains(QString::fromUtf8("Viga´B x  1")));
}

TEST_P(ElementVersionTest, AnElementCreatedMeanwhileIsAChangeToo)
{
    // Loaded while empty, created by the other user before this save.
    editor->userSetText("FElemento", "Columna");
    editor->userLeave("FElemento");
    editor->userLeave("FPlano"); // loads the (empty) element
    TestSession other{folder};
    other.context.mainDb.exec("Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Fila,Cantidad) "
                              "Values ('FI','900','2','Unico','L1','Columna','1','1',1,3)");
    typeBar(1, "5", "200", "1");
    session.dialogs.answerMessage(Answer::Cancel);
    editor->userClick("Grabar");
    EXPECT_TRUE(conflictMessage().contains("por otro usuario o por otro programa")) << conflictMessage().toStdString();
    EXPECT_EQ(db().scalar("Select Cantidad From ListaD Where Elemento='Columna'").toInt(), 3);
}

TEST_P(ElementVersionTest, OwnSavesInARowNeedNoQuestion)
{
    load(*editor);
    for (const char* pieces : {"3", "4", "5"}) {
        editor->userCellEdit("Lista", 1, BarGrid::Pieces, pieces);
        editor->userClick("Grabar");
    }
    EXPECT_EQ(stored(), QStringList({"1|4|300|5"}));
    EXPECT_TRUE(conflictMessage().isEmpty());
}

// The fingerprint a save keeps, and records for other programs, is that of
// the rows as they are stored (whole and broken numbers, texts in any
// alphabet, empty cells); when something else changes the rows while they
// are written (a trigger here), it is that of what it left.
TEST_P(ElementVersionTest, ASaveKeepsTheFingerprintOfTheRowsAsStored)
{
    load(*editor);
    typeBar(2, "5", "1234", "3");
    typeBar(3, "8", "75", "1");
    editor->userCellEdit("Lista", 3, BarGrid::Mark, "Ñandú 'x' 中");
    auto expectKeptFingerprintIsStored = [&] {
        QSqlQuery q = db().exec("Select Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Huella From GrabacionElemento");
        ASSERT_TRUE(q.next());
        const ElementKey key{{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()},
                             q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
        const QByteArray stored = ElementVersion::fingerprint(db(), key, "FI");
        EXPECT_EQ(q.value(7).toByteArray(), stored);
        const QString seenKey = QStringList{key.list.client, key.list.site, key.list.sector, key.list.list, key.element,
                                            key.number, key.plan, "FI"}
                                    .join(QChar(0x1F));
        ASSERT_TRUE(session.context.seenElements.contains(seenKey));
        EXPECT_EQ(session.context.seenElements.value(seenKey).fingerprint, stored);
    };
    editor->userClick("Grabar");
    ASSERT_EQ(stored(), QStringList({"1|4|300|2", "2|5|1234|3", "3|8|75|1"}));
    expectKeptFingerprintIsStored();

    if (GetParam() == Engine::SQLite)
        db().exec("Create Trigger bump After Insert On ListaD Begin "
                  "Update ListaD Set Cantidad = Cantidad + 1 Where rowid = New.rowid; End");
    else {
        db().exec("Create Function bump() Returns Trigger As $$ Begin New.Cantidad := New.Cantidad + 1; Return New; End $$ "
                  "Language plpgsql");
        db().exec("Create Trigger bump Before Insert On ListaD For Each Row Execute Function bump()");
    }
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "6");
    editor->userClick("Grabar");
    ASSERT_EQ(stored(), QStringList({"1|4|300|7", "2|5|1234|4", "3|8|75|2"}));
    expectKeptFingerprintIsStored();
    EXPECT_TRUE(conflictMessage().isEmpty());
}

// A save that follows nobody's write needs not read the stored rows again to
// know it; a write made since the load or the last save through this
// program's own connection (another window of it) is still seen.
TEST_P(ElementVersionTest, AWriteOfThisProgramSinceTheLoadOrTheLastSaveIsNoticed)
{
    for (const bool afterOwnSave : {false, true}) {
        SCOPED_TRACE(afterOwnSave);
        auto* window = qobject_cast<Form3*>(session.host->open("Form3"));
        ASSERT_NE(window, nullptr);
        load(*window);
        if (afterOwnSave) {
            window->userCellEdit("Lista", 1, BarGrid::Pieces, "4");
            window->userClick("Grabar");
            ASSERT_EQ(stored(), QStringList({"1|4|300|4"}));
        }
        db().exec("Update ListaD Set Cantidad=9 Where Elemento='Viga'");
        window->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
        session.dialogs.answerMessage(Answer::Cancel);
        window->userClick("Grabar");
        EXPECT_EQ(stored(), QStringList({"1|4|300|9"}));
        EXPECT_TRUE(session.dialogs.messages().back().text.contains("fue grabado"));
        session.dialogs.answerMessage(Answer::No, "Desea Guardar los Cambios efectuados en Viga  1");
        window->close();
    }
}

// The file closed and opened again counts its changes anew: what another
// program wrote meanwhile is seen all the same.
TEST_P(ElementVersionTest, AWriteWhileThisProgramHadTheFileClosedIsNoticed)
{
    auto reopen = [this](const std::function<void()>& meanwhile) {
        session.context.mainDb.close();
        meanwhile();
        MainLocation::of(folder.path(), session.context.settings).open(session.context.mainDb);
    };
    reopen([] {});
    auto* window = qobject_cast<Form3*>(session.host->open("Form3"));
    ASSERT_NE(window, nullptr);
    load(*window);
    reopen([this] { TestSession(folder).context.mainDb.exec("Update ListaD Set Cantidad=9 Where Elemento='Viga'"); });
    window->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    session.dialogs.answerMessage(Answer::Cancel);
    window->userClick("Grabar");
    EXPECT_EQ(stored(), QStringList({"1|4|300|9"}));
    EXPECT_FALSE(conflictMessage().isEmpty());
}

// The other user is a real second program: the command-line tool replays a
// session that saves the element while this editor has it open.
TEST_P(ElementVersionTest, ASecondProgramSavingMeanwhileIsNoticed)
{
    load(*editor);
    folder.write("/other.txt", R"(open Form3
pick FCliente "Constructora Sol"
pick FObra "Torre Norte"
pick FLista "L1"
pick ElementosD "Viga  1"
check FMarca 0
cell Lista 1 6 "8"
click Grabar
)");
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(CARTAVARRA_CLI), {"--data-dir", folder.path(), "run-script", folder.file("/other.txt")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    EXPECT_EQ(stored(), QStringList({"1|4|300|8"}));

    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    session.dialogs.answerMessage(Answer::Cancel);
    editor->userClick("Grabar");
    EXPECT_EQ(stored(), QStringList({"1|4|300|8"}));
    EXPECT_FALSE(conflictMessage().isEmpty());
}

} // namespace cv::test

namespace cv::test {

// Closing the editor with "save" when the save is refused keeps the editor,
// and what was typed, open.
TEST_P(ElementVersionTest, ARefusedSaveOnCloseKeepsTheEditorOpen)
{
    load(*editor);
    otherUserSaves("7");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "5");
    session.dialogs.answerMessage(Answer::Yes, "Desea Guardar los Cambios efectuados en Viga  1");
    session.dialogs.answerMessage(Answer::Cancel);
    EXPECT_FALSE(editor->queryClose());
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Pieces), "5");
    EXPECT_EQ(stored(), QStringList({"1|4|300|7"}));
}

// Every case on both engines: a shared server database is where two users meet.
INSTANTIATE_TEST_SUITE_P(Engines, ElementVersionTest, bothEngines(), engineName);

} // namespace cv::test
