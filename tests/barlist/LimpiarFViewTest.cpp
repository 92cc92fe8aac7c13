// The editor's "new" dialog in the desktop program: the editor's "&Nuevo"
// opens it as a modal dialog over the main window, and its buttons, pressed
// with the mouse, start a new element or list after the save question.
#include "barlist/BarGrid.h"
#include "barlist/Form3.h"
#include "data/Database.h"
#include "forms/AppContext.h"
#include "forms/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "ui/MainWindow.h"
#include "ui/QtHost.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "app/AllForms.h"

using namespace cv;

namespace {
const QString SaveQuestion =
    QStringLiteral("Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar los cambios");

// The desktop program on a fresh folder: the main window with the bar list
// editor open on list L1, element "Viga", and two bars typed into its grid.
class EditorOnDesk : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.appPath = folder.path();
        context.dialogs = &dialogs;
        context.mainDbPath = folder.file("/Ulmec.mdb");
        context.mainDb.open(context.mainDbPath);
        context.mainDb.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        context.mainDb.exec(
            "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        main.resize(1280, 1024);
        main.show();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        context.host = &host;

        editor = qobject_cast<Form3*>(host.open("Form3"));
        ASSERT_NE(editor, nullptr);
        editorView = main.area()->activeSubWindow()->widget();
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        editor->userSetText("FLista", "L1");
        editor->userLeave("FLista");
        editor->userSetText("FElemento", "Viga");
        editor->userLeave("FElemento");
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(dialogs.pending(), 0);
    }

    // Types into a cell of the bar grid as a person does: the cell's editor
    // opened, the text typed, Enter.
    void typeCell(int row, int column, const QString& text)
    {
        auto* grid = editorView->findChild<QTableView*>("Lista");
        ASSERT_NE(grid, nullptr);
        const QModelIndex index = grid->model()->index(row - 1, column - 1);
        grid->setFocus();
        grid->setCurrentIndex(index);
        grid->edit(index);
        QWidget* cellEditor = QApplication::focusWidget();
        ASSERT_NE(cellEditor, nullptr);
        ASSERT_NE(cellEditor, grid);
        QTest::keyClicks(cellEditor, text);
        QTest::keyClick(cellEditor, Qt::Key_Return);
    }
    void typeTwoBars()
    {
        typeCell(1, BarGrid::Mark, "4300L");
        typeCell(1, BarGrid::Pieces, "2");
        typeCell(2, BarGrid::Mark, "5250L");
        typeCell(2, BarGrid::Pieces, "4");
        ASSERT_EQ(editor->cellText("Lista", 2, BarGrid::Length), "250");
    }
    // Presses the editor's "&Nuevo" with the mouse; the dialog it opened.
    QDialog* pressNuevo()
    {
        // Windows closed before are gone once the event loop has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(editorView->findChild<QPushButton*>("Nuevo"), Qt::LeftButton);
        for (QDialog* dialog : main.findChildren<QDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = context.mainDb.exec(sql);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join('|');
        }
        return out;
    }

    test::TestFolder folder;
    ScriptedDialogs dialogs;
    AppContext context;
    MainWindow main;
    QtHost host{context, main};
    Form3* editor = nullptr;
    QWidget* editorView = nullptr;
};
} // namespace

TEST_F(EditorOnDesk, NuevoOpensTheSmallModalDialogWithItsThreeChoices)
{
    QDialog* dialog = pressNuevo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Limpiar");
    EXPECT_TRUE(dialog->isModal() || dialog->windowModality() == Qt::ApplicationModal);
    // 3495 by 2265 twips, fixed, centred over the main window.
    EXPECT_EQ(dialog->size(), QSize(233, 151));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_LE((dialog->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 4);

    FormModel* model = host.find("LimpiarF");
    ASSERT_NE(model, nullptr);
    for (const auto& control : model->controls()) {
        SCOPED_TRACE(control->name().toStdString());
        auto* widget = dialog->findChild<QWidget*>(control->name());
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(dialog->rect().contains(QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size())));
    }
    // Each choice: a button with its caption beside it, on the same line.
    const std::pair<const char*, const char*> choices[] = {
        {"NuevaCartilla", "NUEVA CARTILLA"}, {"NuevoElemento", "NUEVO ELEMENTO"}, {"Cancelar", "CANCELAR"}};
    for (const auto& [button, caption] : choices) {
        SCOPED_TRACE(button);
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Texto") + button);
        auto* push = dialog->findChild<QPushButton*>(button);
        ASSERT_TRUE(label && push);
        EXPECT_EQ(label->text(), caption);
        EXPECT_GT(label->mapTo(dialog, QPoint(0, 0)).x(), push->mapTo(dialog, QPoint(push->width(), 0)).x() - 1);
        EXPECT_NEAR(label->mapTo(dialog, label->rect().center()).y(), push->mapTo(dialog, push->rect().center()).y(), 3);
    }
    EXPECT_EQ(dialog->findChild<QLabel*>("Titulo")->text(), "DESEA CREAR");

    if (const QByteArray folder = qgetenv("CV_VIEW_SHOTS"); !folder.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/LimpiarF.png"));

    // Escape, like "CANCELAR", closes it and changes nothing.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(host.find("LimpiarF"), nullptr);
    EXPECT_EQ(editor->control("FElemento").text(), "Viga");
    // It opens again; a click on a caption presses its button.
    QDialog* again = pressNuevo();
    ASSERT_NE(again, nullptr);
    QTest::mouseClick(again->findChild<QLabel*>("TextoCancelar"), Qt::LeftButton);
    EXPECT_EQ(host.find("LimpiarF"), nullptr);
    EXPECT_EQ(editor->control("FElemento").text(), "Viga");
}

TEST_F(EditorOnDesk, NuevoElementoSavesTheTypedRowsOnYesAndStartsAnEmptyElement)
{
    typeTwoBars();
    const QString weight = editor->control("FPesoE").text();
    ASSERT_FALSE(weight.isEmpty());
    QDialog* dialog = pressNuevo();
    ASSERT_NE(dialog, nullptr);

    dialogs.answerMessage(Answer::Yes, SaveQuestion);
    QTest::mouseClick(dialog->findChild<QPushButton*>("NuevoElemento"), Qt::LeftButton);

    EXPECT_EQ(rows("Select Elemento, Numero, Plano, Tipo, MarcaL, Diametro, Longitud, Cantidad From ListaD "
                   "Where Lista = 'L1' Order By Fila"),
              QStringList({"Viga|1|1|FI|4300L|4|300|2", "Viga|1|1|FI|5250L|5|250|4"}));
    EXPECT_EQ(host.find("LimpiarF"), nullptr);
    // A new element of the same list: the list stays, the grid starts over.
    EXPECT_EQ(editor->control("FLista").text(), "L1");
    EXPECT_EQ(editor->control("FElemento").text(), "");
    EXPECT_EQ(editor->control("FNumero").text(), "1");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Mark), "1");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Mark), "");
    // The list keeps its weight, now all of it saved: 3 m x 0.994 kg/m x 2
    // + 2.5 m x 1.552 kg/m x 4 = 21.484 kg, kept unrounded for the next
    // element's total; the new element weighs nothing yet.
    EXPECT_EQ(editor->control("FPesoT").text(), "21.484");
    EXPECT_EQ(editor->control("FPesoL").text(), "21");
    EXPECT_EQ(editor->control("FPesoE").text(), "0");
}

TEST_F(EditorOnDesk, CancelOnTheSaveQuestionKeepsTheDialogAndTheRows)
{
    typeTwoBars();
    QDialog* dialog = pressNuevo();
    ASSERT_NE(dialog, nullptr);

    dialogs.answerMessage(Answer::Cancel, SaveQuestion);
    QTest::mouseClick(dialog->findChild<QPushButton*>("NuevoElemento"), Qt::LeftButton);
    EXPECT_NE(host.find("LimpiarF"), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Mark), "5250L");
    EXPECT_TRUE(rows("Select MarcaL From ListaD").isEmpty());

    // No: nothing is stored and the element starts over.
    dialogs.answerMessage(Answer::No, SaveQuestion);
    QTest::mouseClick(dialog->findChild<QPushButton*>("NuevoElemento"), Qt::LeftButton);
    EXPECT_EQ(host.find("LimpiarF"), nullptr);
    EXPECT_TRUE(rows("Select MarcaL From ListaD").isEmpty());
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Mark), "");
}

TEST_F(EditorOnDesk, NuevoElementoAsksAboutTheGridOnShow)
{
    // An untouched element (the emptied grid's starting mark only): nothing to lose, no question.
    QDialog* dialog = pressNuevo();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>("NuevoElemento"), Qt::LeftButton);
    EXPECT_EQ(host.find("LimpiarF"), nullptr);
    EXPECT_TRUE(dialogs.messages().empty());

    // Stock typed in the stock grid: the stock question, and Yes stores the stock row.
    context.mainDb.exec("Insert Into Items (Tipo,Codigo,Nombre,Unidad,PesoUnitario,Calidad,Longitud,Ancho,Mostrar) "
                        "Values ('PS','9000002','SEPARADOR PRUEBA','UND',0.5,'',Null,Null,-1)");
    editor->userClick("Command3");
    ASSERT_TRUE(editor->control("AStock").visible());
    editor->userCellEdit("AStock", 1, 1, "9000002");
    editor->userCellEdit("AStock", 1, 4, "7");
    dialog = pressNuevo();
    ASSERT_NE(dialog, nullptr);
    dialogs.answerMessage(Answer::Yes, "Si no graba el articulo de stock que esta digitando la digitacion se perdera. "
                                       "Desea Grabar los cambios");
    QTest::mouseClick(dialog->findChild<QPushButton*>("NuevoElemento"), Qt::LeftButton);
    EXPECT_EQ(rows("Select Tipo, Numero, Marca, Cantidad From ListaD"), QStringList({"PS|PS001|9000002|7"}));
    EXPECT_EQ(host.find("LimpiarF"), nullptr);
    EXPECT_TRUE(editor->control("Lista").visible());
}

TEST_F(EditorOnDesk, NuevaCartillaClearsTheListWithoutAsking)
{
    typeTwoBars();
    QDialog* dialog = pressNuevo();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>("NuevaCartilla"), Qt::LeftButton);
    EXPECT_EQ(host.find("LimpiarF"), nullptr);
    EXPECT_EQ(editor->control("FLista").text(), "");
    EXPECT_EQ(editor->cellText("Lista", 1, BarGrid::Mark), "1");
    EXPECT_EQ(editor->cellText("Lista", 2, BarGrid::Mark), "");
}
