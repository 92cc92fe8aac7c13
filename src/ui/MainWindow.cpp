/*
 * Builds the main frame around a multiple-document area and, once it is bound to the Pelmaris
 * model, its menus. Each menu and action is named after a model control, takes its caption from
 * that control, and forwards its triggers to the model's userClick. Any control change re-applies
 * the enabled and visible state of every named action; a change to Fondo also sets the background
 * picture, which is rescaled on each resize. Closing asks the close check before the application
 * quits.
 */
#include "ui/MainWindow.h"

#include "data/DbError.h"
#include "shell/Pelmaris.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>

namespace cv {

MainWindow::MainWindow() : m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("Pelmaris"));
    m_area->setObjectName(QStringLiteral("Fondo")); // the frame shows the background picture
    setCentralWidget(m_area);
    // 15450 by 11520 twips at 15 twips a pixel.
    resize(1030, 768); // 15450 by 11520 twips when restored
}

void MainWindow::bind(Pelmaris& model)
{
    m_model = &model;
    // The caption is read once, here; later changes only touch the enabled and visible state. An
    // exception thrown by a click is shown as an error message rather than being let out of the
    // slot.
    auto action = [this, &model](QMenu* menu, const char* name) {
        const QString control = QString::fromLatin1(name);
        QAction* a = menu->addAction(model.control(control).text());
        a->setObjectName(control);
        connect(a, &QAction::triggered, this, [this, control] {
            try {
                m_model->userClick(control);
            } catch (const std::exception& error) {
                m_model->dialogs().message(QString::fromStdString(error.what()), Icon::Error, Buttons::Ok);
            }
        });
        return a;
    };
    QMenu* lists = menuBar()->addMenu(model.control(QStringLiteral("MLista")).text());
    lists->setObjectName(QStringLiteral("MLista"));
    action(lists, "MFiguracion");
    action(lists, "MFiguras");
    action(lists, "MEnpresaO");
    QMenu* orders = menuBar()->addMenu(model.control(QStringLiteral("MPedidos")).text());
    orders->setObjectName(QStringLiteral("MPedidos"));
    action(orders, "EPedidos");
    QMenu* windows = menuBar()->addMenu(model.control(QStringLiteral("MVA")).text());
    windows->setObjectName(QStringLiteral("MVA"));
    // The list is rebuilt each time the menu opens, so it always matches the child windows open
    // right then.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        windows->clear();
        for (QMdiSubWindow* sub : m_area->subWindowList()) {
            QAction* a = windows->addAction(sub->windowTitle());
            connect(a, &QAction::triggered, this, [this, sub] { m_area->setActiveSubWindow(sub); });
        }
    });
    QMenu* help = menuBar()->addMenu(model.control(QStringLiteral("Ayu")).text());
    help->setObjectName(QStringLiteral("Ayu"));
    // Opening the aids menu also brings up the manual, as pressing F1 would.
    connect(help, &QMenu::aboutToShow, this, [this] { m_model->showHelp(); });
    action(help, "CEGD");
    action(help, "TR");
    action(help, "Ge");
    // The row pop-up of the grids, never on the menu bar.
    auto* rows = new QMenu(model.control(QStringLiteral("FGrillas")).text(), this);
    rows->setObjectName(QStringLiteral("FGrillas"));
    action(rows, "Mbf");

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Application-wide, so F1 also works while a child window or dialog has the focus.
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, [this] { m_model->showHelp(); });

    connect(&model, &FormModel::controlChanged, this, [this](const QString& name) {
        if (name == u"Fondo")
            setBackground(m_model->control(name).text());
        refreshMenus();
    });
    connect(&model, &FormModel::captionChanged, this, &QWidget::setWindowTitle);
    refreshMenus();
}

void MainWindow::setBackground(const QString& picture)
{
    m_background = picture;
    // The name is kept even when the picture fails to load, so each resize tries it again; a null
    // pixmap leaves the old brush in place.
    const QPixmap pixmap(picture);
    if (!pixmap.isNull())
        m_area->setBackground(QBrush(pixmap.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

void MainWindow::refreshMenus()
{
    if (!m_model)
        return;
    for (QAction* a : findChildren<QAction*>()) {
        // The window-list entries have no name, and names the model lacks are skipped before
        // control() is asked for them.
        if (!a->objectName().isEmpty() && m_model->has(a->objectName())) {
            const Control& c = m_model->control(a->objectName());
            a->setEnabled(c.enabled());
            a->setVisible(c.visible());
        }
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The background picture fills the frame at any size.
    if (!m_background.isEmpty())
        setBackground(m_background);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program with all its windows, each
    // closed by its own rules first (the editor asks to save its rows).
    if (m_closeCheck && !m_closeCheck()) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::quit();
}

} // namespace cv
