#pragma once
// A window without widgets: its named controls and the handlers of its
// events. A Qt view shows the controls and forwards the user's events; the
// script runner does the same from a text file. Handlers talk to the user
// only through the context's Dialogs.
#include "forms/AppContext.h"
#include "forms/Control.h"

#include <QObject>
#include <memory>
#include <stdexcept>
#include <vector>

namespace cv {

class Sheet;

class FormError : public std::runtime_error {
public:
    explicit FormError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

class FormModel : public QObject {
    Q_OBJECT
public:
    FormModel(QString name, AppContext& context);
    ~FormModel() override;

    const QString& name() const { return m_name; }
    AppContext& context() const { return m_context; }
    Dialogs& dialogs() const { return *m_context.dialogs; }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // Modal windows block their opener until they close.
    bool modal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }

    Control& control(const QString& name) const; // throws FormError when missing
    bool has(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }

    // The window's load; runs once when the window is opened.
    virtual void load() {}
    // Asked before the window closes; false keeps it open.
    virtual bool queryClose() { return true; }
    // The window's unload, after it is closed.
    virtual void unload() {}

    // Events, as a view or a script delivers them. Each checks that the
    // control exists and is enabled, updates it and runs the handler.
    void userSetText(const QString& name, const QString& text);
    void userPick(const QString& name, const QString& text);
    void userPickIndex(const QString& name, int index);
    void userClick(const QString& name);
    void userCheck(const QString& name, bool checked);
    void userEnter(const QString& name);
    void userLeave(const QString& name);
    void userKey(const QString& name, const QString& key);
    void timerTick(const QString& name);

    // Grid cells (row and column from 1). Windows with grids override these.
    virtual void userCellEdit(const QString& grid, int row, int column, const QString& text);
    virtual void userCellClick(const QString& grid, int row, int column);
    virtual QString cellText(const QString& grid, int row, int column) const;
    // The sheet behind a grid control, for views that show it.
    virtual Sheet* gridSheet(const QString& grid) { Q_UNUSED(grid); return nullptr; }
    // "Borrar Fila" of the row pop-up: deletes the selected rows of a grid.
    virtual void deleteGridRows(const QString& grid, int firstRow, int lastRow);

    // Asks the host to close this window (queryClose runs first).
    void close();
    // Moves the keyboard focus to a control (the view follows).
    void requestFocus(const QString& name);
    const QString& focusedControl() const { return m_focus; }

signals:
    void controlChanged(const QString& name);
    void captionChanged(const QString& caption);
    void focusRequested(const QString& name);
    void closeRequested();
    // Emitted by the host once the window has closed and unloaded.
    void closed();

protected:
    Control& add(const QString& name, ControlKind kind, const QString& text = {});

    virtual void onChange(const QString& name) { Q_UNUSED(name); }
    virtual void onPick(const QString& name) { Q_UNUSED(name); }
    virtual void onClick(const QString& name) { Q_UNUSED(name); }
    virtual void onEnter(const QString& name) { Q_UNUSED(name); }
    virtual void onLeave(const QString& name) { Q_UNUSED(name); }
    virtual void onKey(const QString& name, const QString& key) { Q_UNUSED(name); Q_UNUSED(key); }
    virtual void onTimer(const QString& name) { Q_UNUSED(name); }

private:
    Control& usable(const QString& name) const;

    QString m_name;
    AppContext& m_context;
    QString m_caption;
    bool m_modal = false;
    QString m_focus;
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace cv
