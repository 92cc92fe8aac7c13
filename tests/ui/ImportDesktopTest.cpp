// The imports as a person meets them: the editor's "Importar" button and the
// element transfer window `ImportarE` through their real widgets, and the
// progress dialog's cancel button.
#include "DesktopSession.h"

#include "barlist/Form3.h"
#include "data/Database.h"
#include "exchange/ExchangeWriter.h"
#include "exchange/ImportarE.h"
#include "shell/AppFolder.h"
#include "ui/QtDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::DesktopSession;

namespace {

// Chooses an entry of a combo box as a person does: open its list, move to
// the entry, press Enter.
void pick(DesktopSession& desk, QComboBox* combo, const QString& text)
{
    // findText returns -1 for a missing entry. Throwing here ends the test at once with the
    // entry's name, instead of leaving the combo on its old choice and failing later on an
    // unrelated check.
    const int index = combo->findText(text);
    if (index < 0)
        throw std::runtime_error(("no entry " + text).toStdString());
    // The click opens the popup list, so the entry is chosen through the view a person sees. The
    // Return key on that view then commits it as a person's choice does, rather than the index
    // being set on the combo directly.
    desk.click(combo);
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // Lets the popup close and the handlers it triggers run before the caller checks anything.
    desk.settle();
}

// Each test ends with this check: no message box left on screen, every scripted answer used, and
// the session's nested-box count at zero.
void expectClean(DesktopSession& desk)
{
    desk.expectNoStrayBoxes();
    // A nonzero count means the flow asked fewer questions than the test queued answers for.
    EXPECT_EQ(desk.dialogs.pending(), 0);
    EXPECT_EQ(desk.dialogs.nestedBoxes(), 0);
}

} // namespace

TEST(ImportDesktop, TheImportarButtonBringsAFileAndTheClientBoxShowsTheClient)
{
    // Another installation writes an exchange file with our own export.
    test::TestFolder other;
    // The template goes in the other installation's folder, which is the folder ExchangeWriter is
    // pointed at below.
    createExchangeTemplate(other.file("/Envios"));
    const QString file = other.file("/envio");
    {
        // The scope destroys this database before the desktop session starts, so the written
        // exchange file is the only link between the two installations.
        Database db;
        db.open(other.file("/Ulmec.mdb"));
        db.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('C1', 'Constructora Sol', 5)");
        db.exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('C1', '5', 'Torre Norte', 1, 1)");
        db.exec("Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('C1', '5', 'Unico', 'Losa 1')");
        db.exec("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Fila, Marca, Diametro, "
                "Longitud, Cantidad, Total) Values ('FI', 'C1', '5', 'Unico', 'Losa 1', 'Viga', '1', '1', 1, '1', '4', 300, 10, 10)");
        // Writes the single list, keyed by client, site, front and list name, to the exchange
        // file. The date is fixed so the file does not depend on the day the test runs.
        ExchangeWriter(db, other.file("/Envios")).write(ListKey{"C1", "5", "Unico", "Losa 1"}, file, QDate(2024, 5, 6));
    }

    DesktopSession desk;
    auto* editor = qobject_cast<Form3*>(desk.open("Form3"));
    ASSERT_NE(editor, nullptr);
    auto* button = desk.widget<QPushButton>("Form3", "FImportar");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Importar");
    EXPECT_TRUE(button->isVisible());

    // Answers are queued in the order the import asks: the confirmation, the input box, the
    // open-file box, and finally the notice naming the imported client, site and list.
    desk.dialogs.answerMessage(Answer::Yes, "Desea Importar un archivo de Korvel Ulmec");
    desk.dialogs.answerInput("1");
    desk.dialogs.answerFile(file);
    desk.dialogs.answerMessage(Answer::Ok, "El cliente es: Constructora Sol La Obra es: Torre Norte La Cartavarra se llama: Losa 1");
    desk.click(button);

    auto* clients = desk.widget<QComboBox>("Form3", "FCliente");
    EXPECT_NE(clients->findText("Constructora Sol"), -1);
    // Rounding the weight to two decimals keeps floating-point noise out of the comparison. The
    // row shows the bar arrived under the exporting installation's client and site codes.
    EXPECT_EQ(desk.rows("Select Cliente, Obra, Lista, Round(PesoT, 2) From ListaD"), QStringList{"C1|5|Losa 1|29.82"});
    // The new client is at hand at once.
    pick(desk, clients, "Constructora Sol");
    // The code box showing C1 proves the new combo entry maps to the imported client's code, not
    // just its name.
    EXPECT_EQ(editor->control("FCCliente").text(), "C1");
    expectClean(desk);
}

TEST(ImportDesktop, TheElementTransferWindowCopiesTheMarkedElements)
{
    DesktopSession desk;
    const Database& db = desk.context.mainDb;
    // Client 900 has two sites: Torre Norte receives the transfer and Torre Sur is its source.
    db.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 3)");
    db.exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
    db.exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '3', 'Torre Sur', 1, 1)");
    // One statement serves every bar row. Its four placeholders bind site, list, element and row,
    // in that order.
    const char* row = "Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Fila, Marca, Diametro, "
                      "Longitud, Cantidad, Total) Values ('FI', '900', ?, 'Unico', ?, ?, '1', '1', ?, '1', '4', 300, 10, 10)";
    // Target list L1 starts with Viga row 1. Source L2 holds Viga and two Columna rows, so copying
    // only Columna can be told apart from copying the whole list.
    db.exec("Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('900', '2', 'Unico', 'L1')");
    db.exec(row, {"2", "L1", "Viga", 1});
    db.exec("Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('900', '3', 'Unico', 'L2')");
    db.exec(row, {"3", "L2", "Viga", 1});
    db.exec(row, {"3", "L2", "Columna", 1});
    db.exec(row, {"3", "L2", "Columna", 2});

    auto* editor = qobject_cast<Form3*>(desk.open("Form3"));
    ASSERT_NE(editor, nullptr);
    editor->userPick("FCliente", "Constructora Sol");
    editor->userPick("FObra", "Torre Norte");
    editor->userPick("FLista", "L1");
    // The editor asks these two questions in this order. The "No" declines the copy, and the "Yes"
    // leads on to the transfer window.
    desk.dialogs.answerMessage(Answer::No, "Desea copiar el elemento");
    desk.dialogs.answerMessage(Answer::Yes, "Desea importar un elemento a la lista");
    desk.click(desk.widget<QPushButton>("Form3", "ImportarEle"));

    QWidget* view = desk.view("ImportarE");
    ASSERT_NE(view, nullptr);
    auto* dialog = qobject_cast<QDialog*>(view->window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Importar Elementos");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    auto* target = desk.widget<QLineEdit>("ImportarE", "FListaE");
    // The target is the list chosen in the editor, disabled so the transfer cannot be sent
    // elsewhere.
    EXPECT_EQ(target->text(), "L1");
    EXPECT_FALSE(target->isEnabled());

    pick(desk, desk.widget<QComboBox>("ImportarE", "FEmpresa"), "Constructora Sol");
    pick(desk, desk.widget<QComboBox>("ImportarE", "FObra"), "Torre Sur");
    auto* lists = desk.widget<QComboBox>("ImportarE", "FLista");
    // Only Torre Sur's lists are offered, so L1, which belongs to Torre Norte, is absent.
    EXPECT_EQ(lists->findText("L1"), -1);
    pick(desk, lists, "L2");
    auto* grid = desk.widget<QTableView>("ImportarE", "Elementos");
    // L2's three bar rows appear as two rows, one per element, with Columna first.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Columna");

    // "Seleccionar Todos", then Viga unmarked again by a click on its mark.
    auto* all = desk.widget<QCheckBox>("ImportarE", "Check1");
    desk.click(all);
    EXPECT_EQ(all->text(), "Desmarcar Todos");
    // clickCell's row 2 is the model's row 1 checked next; both name Viga, the second element.
    desk.clickCell(grid, 2, ImportarE::MarkColumn);
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "0");
    // Space on the mark does what a click does: marked, then unmarked again.
    for (const char* expected : {"1", "0"}) {
        desk.key(Qt::Key_Space);
        EXPECT_EQ(grid->model()->index(1, 2).data().toString(), expected);
    }

    desk.dialogs.answerMessage(Answer::Ok, "Se Importo el Elemento Columna Numero 1");
    desk.click(desk.widget<QPushButton>("ImportarE", "BImprimir"));
    // Both Columna rows arrive in L1 beside the Viga row it already had. Source Viga was not
    // copied.
    EXPECT_EQ(desk.rows("Select Elemento, Fila From ListaD Where Obra='2' And Lista='L1' Order By Elemento, Fila"),
              QStringList({"Columna|1", "Columna|2", "Viga|1"}));

    desk.click(desk.widget<QPushButton>("ImportarE", "Terminar"));
    // After Terminar the host no longer finds the window by name.
    EXPECT_EQ(desk.host->find("ImportarE"), nullptr);
    expectClean(desk);
}

TEST(ImportDesktop, TheProgressDialogsCancelButtonStopsTheLoop)
{
    QWidget owner;
    // A shown owner gives the progress dialog a visible parent, and the test then finds the dialog
    // as the active modal widget.
    owner.show();
    QtDialogs dialogs(&owner);
    const std::unique_ptr<Progress> progress = dialogs.progress("Importar Cartavarra", 3);
    // The first step must already show the box; otherwise activeModalWidget below would find
    // nothing.
    EXPECT_TRUE(progress->step(0, "Importando a (1 de 3)"));
    auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->labelText(), "Importando a (1 de 3)");
    QPushButton* cancel = nullptr;
    // The cancel button is found by its label among the dialog's buttons.
    for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->text() == "Cancelar")
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // After the click the next step returns false, the signal the import loop stops on.
    EXPECT_FALSE(progress->step(1, "Importando b (2 de 3)"));
}
