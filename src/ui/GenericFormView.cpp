/*
 * Builds a plain form view in which each control of a kind it knows gets one widget, named after
 * the control, on its own row of a form layout, and a FormBinder then ties those widgets to the
 * model. Text boxes, combos and lists get the control's name as their row label, while check
 * boxes, option buttons, labels, pictures and buttons fill a row alone.
 */
#include "ui/GenericFormView.h"

#include "forms/FormModel.h"
#include "ui/FormBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cv {

QWidget* createGenericFormView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* layout = new QFormLayout(view);
    for (const auto& control : model.controls()) {
        QWidget* widget = nullptr;
        QString label;
        switch (control->kind()) {
        case ControlKind::Text: widget = new QLineEdit(view); label = control->name(); break;
        case ControlKind::Combo: {
            auto* combo = new QComboBox(view);
            // An editable combo shows a line edit, so the person can type entries as well as pick
            // them.
            combo->setEditable(true);
            widget = combo;
            label = control->name();
            break;
        }
        case ControlKind::List: widget = new QListWidget(view); label = control->name(); break;
        case ControlKind::Check: widget = new QCheckBox(view); break;
        case ControlKind::Option: widget = new QRadioButton(view); break;
        case ControlKind::Label:
        case ControlKind::Picture: widget = new QLabel(view); break;
        case ControlKind::Button: widget = new QPushButton(view); break;
        // Any other kind gets no widget and so no row.
        default: break;
        }
        if (!widget)
            continue;
        // This name is what the binder matches a widget to its control by.
        widget->setObjectName(control->name());
        if (label.isEmpty())
            layout->addRow(widget);
        else
            layout->addRow(label, widget);
    }
    new FormBinder(model, view);
    return view;
}

} // namespace cv
