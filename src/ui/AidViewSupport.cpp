/*
 * Helpers that an aid view applies to its widget tree after setup. They fix its size and record
 * the lift property the host reads, give control-array widgets back their names, and share one
 * focus filter among all its line edits.
 */
#include "ui/AidViewSupport.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace cv {

namespace {
// Returns false, so focus and every other event still reach the line edit.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                // After the focus change, or a mouse click would undo it.
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    }
};
} // namespace

void applyAidGeometry(QWidget* view, const AidGeometry& geometry)
{
    view->setFixedSize(geometry.widthPixels(), geometry.heightPixels());
    view->setProperty(AboveCentreProperty, geometry.aboveCentrePixels());
}

void restoreControlArrayNames(QWidget* root)
{
    // "Label1_21_" gives "Label1" and "21", hence "Label1(21)"; "Text_Box_3_" gives "Text_Box(3)";
    // names without the trailing "_digits_" stay as they are.
    static const QRegularExpression arrayElement(QStringLiteral("^(\\w+?)_(\\d+)_$"));
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QRegularExpressionMatch match = arrayElement.match(widget->objectName());
        if (match.hasMatch())
            widget->setObjectName(QStringLiteral("%1(%2)").arg(match.captured(1), match.captured(2)));
    }
}

void selectTextOnEntry(QWidget* root)
{
    // One filter parented to root and shared; only line edits that exist at this call get it.
    auto* filter = new SelectOnFocus(root);
    for (QLineEdit* edit : root->findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
}

} // namespace cv
