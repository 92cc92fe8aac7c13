#include "DesktopSession.h"

#include <gtest/gtest.h>

#include "data/Database.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace cv::test {

void RealBoxDialogs::showBox(const QString& text)
{
    if (m_open > 0)
        ++m_nested;
    ++m_open;
    // Boxes one after another: the window below has not had its activation
    // back yet (the offscreen platform hands it over from the event loop).
    QPointer<QWidget> below = QApplication::activeWindow();
    if (!below)
        below = m_below;
    m_below = below;
    QDialog box(below);
    box.setWindowTitle(QStringLiteral("Cartavarra"));
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(text, &box));
    box.setFocusPolicy(Qt::StrongFocus);
    // Up and focused for a moment, then answered, as a quick person would:
    // a few turns of its event loop, so what the focus change set off (an
    // editor closed and deleted, say) happens while the box is up.
    QTimer::singleShot(0, &box, [&box] {
        box.activateWindow();
        box.setFocus();
        QTimer::singleShot(0, &box, [&box] {
            QTimer::singleShot(0, &box, [&box] { QTimer::singleShot(0, &box, &QDialog::accept); });
        });
    });
    box.exec();
    // The window manager gives the window below its activation back; the
    // offscreen platform has none, so the test does it.
    if (below)
        below->activateWindow();
    --m_open;
}

Answer RealBoxDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    showBox(text);
    // An OK box needs no scripted answer; an unscripted question is a fault
    // of the test or of the flow, answered No so the flow can go on.
    if (pending() == 0) {
        if (buttons != Buttons::Ok)
            m_unexpected << text;
        answerMessage(buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No);
    }
    return ScriptedDialogs::message(text, icon, buttons, title);
}

std::optional<QString> RealBoxDialogs::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    showBox(prompt);
    if (pending() == 0) {
        m_unexpected << prompt;
        answerInput(std::nullopt);
    }
    return ScriptedDialogs::input(prompt, title, defaultText);
}

DesktopSession::DesktopSession()
{
    context.appPath = folder.path();
    context.dialogs = &dialogs;
    context.mainDbPath = folder.file(QStringLiteral("/Ulmec.mdb"));
    context.mainDb.open(context.mainDbPath);
    mainWindow = std::make_unique<MainWindow>();
    host = std::make_unique<QtHost>(context, *mainWindow);
    context.host = host.get();
    mainWindow->resize(1280, 1000);
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow.get());
    QTest::qWaitForWindowActive(mainWindow.get());
}

DesktopSession::~DesktopSession()
{
    host.reset();
    mainWindow.reset();
}

FormModel* DesktopSession::open(const QString& name)
{
    FormModel* model = host->open(name);
    settle();
    return model;
}

QWidget* DesktopSession::view(const QString& window) const
{
    return host->viewOf(window);
}

void DesktopSession::settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void DesktopSession::focus(QWidget* widget)
{
    widget->setFocus(Qt::MouseFocusReason);
    settle();
}

void DesktopSession::click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
}

QWidget* DesktopSession::focused() const
{
    return QApplication::focusWidget();
}

void DesktopSession::type(const QString& text)
{
    QWidget* target = focused();
    if (!target)
        throw std::runtime_error("nothing has the focus");
    // Each key goes to whatever has the focus at that moment (a cell editor
    // opens on the first one).
    for (const QChar c : text) {
        QTest::keyClicks(focused(), QString(c));
        settle();
    }
}

void DesktopSession::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = focused();
    if (!target)
        throw std::runtime_error("nothing has the focus");
    QTest::keyClick(target, key, modifiers);
    settle();
}

void DesktopSession::clickCell(QAbstractItemView* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    grid->scrollTo(index);
    const QRect cell = grid->visualRect(index);
    if (!cell.isValid())
        throw std::runtime_error("the cell is not on screen");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();
}

void DesktopSession::typeCell(QAbstractItemView* grid, int row, int column, const QString& text)
{
    clickCell(grid, row, column);
    type(text);
    key(Qt::Key_Return);
}

QStringList DesktopSession::rows(const QString& sql) const
{
    QSqlQuery query(context.mainDb.handle());
    QStringList out;
    if (!query.exec(sql))
        throw std::runtime_error(("bad test query: " + sql).toStdString());
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString();
        out << fields.join(u'|');
    }
    return out;
}

void DesktopSession::addClientAndSite()
{
    context.mainDb.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
    context.mainDb.exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
}

void DesktopSession::chooseEditorHeader(FormModel& editor, const QString& list, const QString& element)
{
    editor.userPick("FCliente", "Constructora Sol");
    editor.userPick("FObra", "Torre Norte");
    focus(widget("Form3", "FLista"));
    type(list);
    key(Qt::Key_Return);
    focus(widget("Form3", "FElemento"));
    type(element);
    key(Qt::Key_Return);
}

void DesktopSession::expectNoStrayBoxes() const
{
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join('\n').toStdString();
}

} // namespace cv::test
