#pragma once
// Connects a form model to the widgets of its view by name: each widget whose
// objectName is a control's name shows that control and forwards the user's
// events to the model. Written once for every window.
//
// Enter and leave events come from the person moving the focus between
// controls, decided here and nowhere else: a control's own inner widgets
// (a combo's line edit, a grid's cell editor), pop-ups, message boxes and
// other windows taking the focus are not moves. Model events never nest:
// a focus change caused while a handler runs (a handler moving the focus,
// a window it opens) is settled after the outermost handler has returned.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class QListWidget;

namespace cv {

class FormModel;
class Control;

class FormBinder : public QObject {
    Q_OBJECT
public:
    FormBinder(FormModel& model, QWidget* root);
    // Shows every control's state in its widget.
    void refreshAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindWidget(Control& control, QWidget* widget);
    // The control whose widget holds `widget` (itself or an inner widget), or
    // an empty name when it is none of this form's controls.
    QString controlHolding(const QWidget* widget) const;
    // The control the focus is in now, when the focus is in this window.
    std::optional<QString> focusedControl() const;
    void focusChanged(QWidget* old, QWidget* now);
    // Runs leave for the control that had the focus and enter for the one
    // that has it now.
    void moveFocusTo(const QString& name);
    // After the outermost handler: give the focus where the model asked for
    // it and catch up with where it went.
    void settleFocus();
    void refresh(const QString& name);
    // The person chose the entry a list made current by itself when it took
    // the focus (a click on it, Enter, Space): the model's pick runs for it.
    void pickUnpickedCurrent(QListWidget* list, const QString& name);
    // A box's completer fills in the rest of an entry without the edit
    // signals typing gives: the text shown is handed to the model as typed
    // before a key or a leave acts on it.
    void takeCompletedText(const QString& name);
    // Runs a model event, showing an error instead of letting it escape.
    template <typename F> void guarded(F&& event);

    FormModel& m_model;
    QPointer<QWidget> m_root;
    std::vector<QPointer<QWidget>> m_bound;
    QString m_focus;       // the control that last got enter
    QString m_focusWanted; // asked for by the model, not given yet
    QPointer<QWidget> m_focusArriving; // a list taking the focus right now
    QPointer<QWidget> m_unpickedCurrent; // a list whose current entry came with the focus, not picked
    bool m_updating = false;
};

} // namespace cv
