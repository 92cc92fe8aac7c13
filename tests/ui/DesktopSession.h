#pragma once
// The desktop program as a person meets it, for tests: the real main window
// with its frame, windows opened through the real host with their designed
// views, on a fresh application folder. Message and input boxes are real
// modal windows that take the focus while they are up (so focus bugs show),
// answered from the ScriptedDialogs queue and written to its transcript.
#include "forms/AppContext.h"
#include "forms/FormModel.h"
#include "forms/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "ui/MainWindow.h"
#include "ui/QtHost.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace cv::test {

class RealBoxDialogs : public ScriptedDialogs {
public:
    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;

    // Boxes that were up while another was open (a handler inside a handler).
    int nestedBoxes() const { return m_nested; }
    // Questions and input boxes that came without a queued answer.
    const QStringList& unexpected() const { return m_unexpected; }

private:
    // A real modal window, up for one turn of its own event loop.
    void showBox(const QString& text);
    QStringList m_unexpected;
    QPointer<QWidget> m_below;
    int m_open = 0;
    int m_nested = 0;
};

class DesktopSession {
public:
    DesktopSession();
    ~DesktopSession();

    FormModel* open(const QString& name);
    // The view widget of an open window.
    QWidget* view(const QString& window) const;
    template <typename W = QWidget> W* widget(const QString& window, const QString& name) const
    {
        QWidget* root = view(window);
        return root ? root->findChild<W*>(name) : nullptr;
    }

    // What a person does.
    void click(QWidget* widget);
    void focus(QWidget* widget);
    void type(const QString& text);                   // into the focused widget
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickCell(QAbstractItemView* grid, int row, int column); // rows and columns from 1
    // Clicks a cell, types into it (the cell editor opens) and presses Enter.
    void typeCell(QAbstractItemView* grid, int row, int column, const QString& text);
    // Lets queued work run.
    void settle();

    QStringList rows(const QString& sql) const;
    QWidget* focused() const;

    // The client 900 "Constructora Sol" with its site 2 "Torre Norte".
    void addClientAndSite();
    // In the open bar-list editor: that client and site picked, then a list
    // and an element typed into their boxes, each ended by Enter.
    void chooseEditorHeader(FormModel& editor, const QString& list = "Losa 1", const QString& element = "Viga");
    // At the end of a test: no queued answer left unused, no box unasked for.
    void expectNoStrayBoxes() const;

    TestFolder folder;
    RealBoxDialogs dialogs;
    AppContext context;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<QtHost> host;
};

} // namespace cv::test
