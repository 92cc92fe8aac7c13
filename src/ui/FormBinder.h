#pragma once
// Connects a form model to the widgets of its view by name: each widget whose
// objectName is a control's name shows that control and forwards the user's
// events to the model. Written once for every window.
#include <QObject>
#include <QPointer>
#include <QWidget>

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
    void refresh(const QString& name);
    // Runs a model event, showing an error instead of letting it escape.
    template <typename F> void guarded(F&& event);

    FormModel& m_model;
    QPointer<QWidget> m_root;
    bool m_updating = false;
};

} // namespace cv
