// The client form's designed view: every control has its widget, and the
// contact table follows the model both ways.
#include "ClientsTestSupport.h"
#include "ui/EmpresasView.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace cv;
using cv::test::ClientFormSession;

// Every control of the model has a widget with the same object name. The view is 650 by 555, and
// the code field exists but stays hidden.
TEST(EmpresasView, HasAWidgetForEveryControl)
{
    ClientFormSession s;
    Empresas& form = s.open();
    std::unique_ptr<QWidget> view(createEmpresasView(form));
    for (const auto& control : form.controls())
        EXPECT_NE(view->findChild<QWidget*>(control->name()), nullptr) << control->name().toStdString();
    EXPECT_EQ(view->size(), QSize(650, 555));
    EXPECT_FALSE(view->findChild<QWidget*>("FConsecutivo")->isVisibleTo(view.get()));

    // If CV_SNAPSHOT is set, a picture of the view is saved to the path it names.
    if (const QByteArray snapshot = qgetenv("CV_SNAPSHOT"); !snapshot.isEmpty())
        view->grab().save(QString::fromLocal8Bit(snapshot));
}

TEST(EmpresasView, ContactTableFollowsTheModelBothWays)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol");
    s.addSite("900", "2", "Torre Norte");
    s.addContact("900", "2", "1", "2", "Ana", "300");
    s.addContact("900", "2", "2", "2", "Beto", "311");
    Empresas& form = s.open();
    std::unique_ptr<QWidget> view(createEmpresasView(form));
    // The widget counts rows and columns from 0 where the model counts from 1. Header 2 is the
    // model's third column, the phone.
    auto* table = view->findChild<QTableWidget*>("Contacto3");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Celular - Fijo");
    // The table stays disabled until a site is shown.
    EXPECT_FALSE(table->isEnabled());

    form.userPick("Cod", "900");
    form.userPick("FNombreO", "Torre Norte");
    EXPECT_TRUE(table->isEnabled());
    ASSERT_EQ(table->rowCount(), 3);
    // Widget row 1 is model row 2 (Beto). Widget row 2 is the model's empty last row.
    EXPECT_EQ(table->item(1, 0)->text(), "Beto");
    EXPECT_EQ(table->item(1, 2)->text(), "311");
    EXPECT_EQ(table->item(2, 0)->text(), "");

    // The user types into the empty last row: the model takes it and opens a row.
    table->item(2, 0)->setText("Carla");
    EXPECT_EQ(form.cellText("Contacto3", 3, 1), "Carla");
    EXPECT_EQ(table->rowCount(), 4);

    form.userClick("Command2");
    // The contact typed into the widget is saved as contact 3.
    EXPECT_EQ(s.rows("Select Codigo, Nombre From ContactosObras Order By Codigo"),
              QStringList({"1|Ana", "2|Beto", "3|Carla"}));

    // A new site: the button turns red and the table goes back to one row.
    form.userClick("Nuevo");
    form.userPick("Cod", "900");
    form.userClick("Command2");
    auto* button = view->findChild<QPushButton*>("Command2");
    EXPECT_EQ(button->text(), "Grabar Obra");
    // The red the model gives the save button reaches the widget as a style sheet.
    EXPECT_TRUE(button->styleSheet().contains("#e8112d")) << button->styleSheet().toStdString();
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(view->findChild<QComboBox*>("FUnidad")->currentText(), "Centimetros");
}


TEST(EmpresasView, EnterMovesOnFromACombo)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol");
    Empresas& form = s.open();
    std::unique_ptr<QWidget> view(createEmpresasView(form));
    // The view is shown and activated, and events are processed, so that focus is real before keys
    // are sent.
    view->show();
    view->activateWindow();
    auto* code = view->findChild<QComboBox*>("Cod");
    code->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), code);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(code, &enter);
    // Return in the code box moves on only once it holds a code.
    EXPECT_EQ(QApplication::focusWidget(), code); // an empty code box keeps the focus

    form.userSetText("Cod", "900");
    QApplication::sendEvent(code, &enter);
    EXPECT_EQ(QApplication::focusWidget(), view->findChild<QComboBox*>("Nom"));

    // The Insert key still reaches the model's search.
    form.userSetText("Nom", "Con");
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &insert);
    EXPECT_EQ(form.control("Nom").items(), QStringList({"Constructora Sol"}));
}
