#include "ui/FormBinder.h"

#include "ui/CharacterLimit.h"

#include "data/DbError.h"
#include "forms/FormModel.h"
#include "ui/ModelEvents.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace cv {

namespace {
// A date picker's control holds its date as text in this form.
const QString ControlDateFormat = QStringLiteral("yyyy-MM-dd");

QString keyName(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("Enter");
    case Qt::Key_Insert: return QStringLiteral("Insert");
    case Qt::Key_F1: return QStringLiteral("F1");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    default: return {};
    }
}

// The keys that choose a list's highlighted entry: Enter, and Space as a
// click (Ctrl+Space is the list's own: it takes the highlight off).
bool choosesEntry(const QKeyEvent* key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

bool isItemView(const QWidget* widget)
{
    return qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

QString colorStyle(const Control& control)
{
    QString style;
    if (control.backColor().isValid())
        style += QStringLiteral("background-color: %1;").arg(control.backColor().name());
    if (control.foreColor().isValid())
        style += QStringLiteral("color: %1;").arg(control.foreColor().name());
    return style;
}
} // namespace

FormBinder::FormBinder(FormModel& model, QWidget* root) : QObject(root), m_model(model), m_root(root)
{
    for (const auto& control : model.controls()) {
        if (control->kind() == ControlKind::Timer) {
            auto* timer = new QTimer(this);
            const QString name = control->name();
            connect(timer, &QTimer::timeout, this, [this, name] { guarded([&] { m_model.timerTick(name); }); });
            if (control->interval() > 0)
                timer->start(control->interval());
            continue;
        }
        if (auto* widget = root->findChild<QWidget*>(control->name()))
            bindWidget(*control, widget);
    }
    connect(qApp, &QApplication::focusChanged, this, &FormBinder::focusChanged);
    connect(&model, &FormModel::controlChanged, this, &FormBinder::refresh);
    connect(&model, &FormModel::focusRequested, this, [this](const QString& name) {
        // Asked from inside a handler, the move waits until it has returned
        // (a cell editor being committed must close first).
        m_focusWanted = name;
        if (ModelEventScope::running())
            ModelEventScope::afterwards(this, [this] { settleFocus(); });
        else
            settleFocus();
    });
    connect(&model, &FormModel::captionChanged, root, [root](const QString& caption) { root->setWindowTitle(caption); });
    root->setWindowTitle(model.caption());
    refreshAll();
}

template <typename F> void FormBinder::guarded(F&& event)
{
    ModelEventScope scope;
    try {
        event();
    } catch (const DbError& error) {
        m_model.dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    } catch (const FormError& error) {
        m_model.dialogs().message(QString::fromStdString(error.what()), Icon::Error, Buttons::Ok);
    }
}

QString FormBinder::controlHolding(const QWidget* widget) const
{
    for (; widget && widget != m_root; widget = widget->parentWidget())
        for (const QPointer<QWidget>& bound : m_bound)
            if (bound == widget)
                return widget->objectName();
    return {};
}

std::optional<QString> FormBinder::focusedControl() const
{
    QWidget* now = QApplication::focusWidget();
    // Nothing focused, or the focus in a message box, a pop-up or another
    // window: those come and go without the person moving between controls.
    if (!m_root || !now || now->window() != m_root->window())
        return std::nullopt;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != now->window())
        return std::nullopt;
    if (now != m_root && !m_root->isAncestorOf(now))
        return QString(); // another window of the frame
    return controlHolding(now);
}

void FormBinder::focusChanged(QWidget*, QWidget*)
{
    const std::optional<QString> now = focusedControl();
    if (!now || *now == m_focus)
        return;
    if (ModelEventScope::running()) {
        ModelEventScope::afterwards(this, [this] { settleFocus(); });
        return;
    }
    moveFocusTo(*now);
}

void FormBinder::settleFocus()
{
    if (const QString wanted = std::exchange(m_focusWanted, {}); !wanted.isEmpty())
        if (QWidget* widget = m_root ? m_root->findChild<QWidget*>(wanted) : nullptr)
            widget->setFocus(Qt::OtherFocusReason); // enter and leave follow from the move
    const std::optional<QString> now = focusedControl();
    if (now && *now != m_focus)
        moveFocusTo(*now);
}

void FormBinder::takeCompletedText(const QString& name)
{
    if (!m_root || !m_model.has(name))
        return;
    auto* combo = m_root->findChild<QComboBox*>(name);
    if (!combo || !combo->isEditable() || !combo->lineEdit())
        return;
    // Only a completion: the text typed grown into one of the list's entries.
    // Any other difference (a text the box's length limit cut) stays the model's.
    const QString typed = m_model.control(name).text();
    const QString shown = combo->lineEdit()->text();
    if (shown == typed || !shown.startsWith(typed, Qt::CaseInsensitive))
        return;
    const int entry = combo->findText(shown, Qt::MatchFixedString);
    if (entry < 0)
        return;
    const QString completed = combo->itemText(entry);
    if (completed != typed)
        guarded([&] { m_model.userSetText(name, completed); });
}

void FormBinder::moveFocusTo(const QString& name)
{
    const QString from = std::exchange(m_focus, name);
    if (!from.isEmpty() && m_model.has(from)) {
        takeCompletedText(from);
        guarded([&] { m_model.userLeave(from); });
    }
    if (!m_focusWanted.isEmpty()) {
        // The leave handler sends the focus elsewhere (back to the box it
        // refused, say): that control is the one entered once the focus is
        // there; the one passed through gets neither enter nor leave.
        m_focus.clear();
        return;
    }
    if (m_focus.isEmpty() || !m_model.has(m_focus))
        return;
    // The leave handler may have hidden or disabled the control the focus
    // went to (a site without sectors hides the sector box): the focus moves
    // on from there by itself, and that control is never entered.
    if (const Control& entered = m_model.control(m_focus); !entered.visible() || !entered.enabled()) {
        m_focus.clear();
        return;
    }
    guarded([&] { m_model.userEnter(m_focus); });
}

void FormBinder::bindWidget(Control& control, QWidget* widget)
{
    const QString name = control.name();
    widget->installEventFilter(this);
    m_bound.emplace_back(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
            guarded([&] { m_model.userSetText(name, text); });
        });
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        // Month and day names in Spanish like the rest of the program; only
        // these widgets: numbers keep the system's own regional settings.
        date->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
        connect(date, &QDateEdit::dateChanged, this, [this, name](const QDate& value) {
            if (!m_updating)
                guarded([&] { m_model.userSetText(name, value.toString(ControlDateFormat)); });
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [this, name](int index) {
            if (!m_updating)
                guarded([&] { m_model.userPickIndex(name, index); });
        });
        if (combo->isEditable())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, name](const QString& text) {
                guarded([&] { m_model.userSetText(name, text); });
            });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, name, list](int row) {
            // A list given the focus makes its first entry current by
            // itself: that is not the person picking it.
            if (m_updating || row < 0)
                return;
            if (m_focusArriving == list) {
                m_unpickedCurrent = list;
                return;
            }
            if (m_unpickedCurrent == list)
                m_unpickedCurrent = nullptr;
            guarded([&] { m_model.userPickIndex(name, row); });
        });
        // That entry looks chosen, so a click on it changes no current row:
        // the click is the person's pick all the same (Enter and Space too,
        // see eventFilter).
        connect(list, &QAbstractItemView::clicked, this, [this, name, list](const QModelIndex& index) {
            if (index.row() == list->currentRow())
                pickUnpickedCurrent(list, name);
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::clicked, this, [this, name](bool on) { guarded([&] { m_model.userCheck(name, on); }); });
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        connect(option, &QRadioButton::clicked, this, [this, name](bool on) { guarded([&] { m_model.userCheck(name, on); }); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, name] { guarded([&] { m_model.userClick(name); }); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, name, text] {
            if (!m_updating)
                guarded([&] { m_model.userSetText(name, text->toPlainText()); });
        });
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
        // A scroll bar or slider holds its control's text as a number; moving
        // it changes the text. Its range is the view's business.
        connect(slider, &QAbstractSlider::valueChanged, this, [this, name](int value) {
            if (!m_updating)
                guarded([&] { m_model.userSetText(name, QString::number(value)); });
        });
    }
}

void FormBinder::pickUnpickedCurrent(QListWidget* list, const QString& name)
{
    const int row = list->currentRow();
    if (m_updating || m_unpickedCurrent != list || row < 0)
        return;
    m_unpickedCurrent = nullptr;
    guarded([&] { m_model.userPickIndex(name, row); });
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_model.has(widget->objectName()))
        return QObject::eventFilter(watched, event);
    const QString name = widget->objectName();
    // A button pressed by its shortcut (Alt+G) takes the focus first, as a
    // mouse press does: an open cell editor commits and the box left runs
    // its leave before the click. A leave that keeps the focus keeps the click.
    if (event->type() == QEvent::Shortcut && qobject_cast<QAbstractButton*>(widget)
        && widget->focusPolicy() != Qt::NoFocus && QApplication::focusWidget() != widget) {
        widget->setFocus(Qt::ShortcutFocusReason);
        if (QApplication::focusWidget() != widget)
            return true;
    }
    // A click gives the focus and picks the entry under the mouse at once:
    // that pick is the person's.
    if (event->type() == QEvent::FocusIn && qobject_cast<QListWidget*>(widget)
        && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        m_focusArriving = widget;
        QTimer::singleShot(0, this, [this] { m_focusArriving = nullptr; });
    }
    // Enter or Space on the entry a list made current when it took the
    // focus chooses it, as a click on it does; Enter then goes on to the
    // model as a key.
    if (event->type() == QEvent::KeyPress && QApplication::focusWidget() == widget)
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (choosesEntry(key)) {
                pickUnpickedCurrent(list, name);
                // Space does nothing more: the list's own search for an entry
                // beginning with a blank would move on to the next entry.
                if (key->key() == Qt::Key_Space)
                    return true;
            }
        }
    // A key that reaches a grid from its open cell editor belongs to the
    // edit (the commit comes first); the grid's keys are its own.
    if (event->type() == QEvent::KeyPress && !(isItemView(widget) && QApplication::focusWidget() != widget)) {
        const QString key = keyName(static_cast<QKeyEvent*>(event));
        if (!key.isEmpty() && key != u"F1") {
            // Enter accepts what the box completed; a search key (Insert)
            // works on the letters typed.
            if (key == u"Enter")
                takeCompletedText(name);
            guarded([&] { m_model.userKey(name, key); });
            // Enter moves on in entry boxes, past the box's own inner widgets;
            // in a grid it stays with the grid.
            if (key == u"Enter" && !qobject_cast<QAbstractButton*>(widget) && !isItemView(widget)) {
                QWidget* next = widget->nextInFocusChain();
                while (next && next != widget
                       && (widget->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled()
                           || !next->isVisible()))
                    next = next->nextInFocusChain();
                if (next && next != widget)
                    next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void FormBinder::refreshAll()
{
    for (const auto& control : m_model.controls())
        refresh(control->name());
}

void FormBinder::refresh(const QString& name)
{
    if (!m_root || !m_model.has(name))
        return;
    auto* widget = m_root->findChild<QWidget*>(name);
    if (!widget)
        return;
    const Control& control = m_model.control(name);
    m_updating = true;
    widget->setEnabled(control.enabled());
    // A tab's page shows when its tab is chosen, not by itself.
    if (!qobject_cast<QStackedWidget*>(widget->parentWidget()))
        widget->setVisible(control.visible());
    const QString style = colorStyle(control);
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != control.text())
            edit->setText(control.text());
        applyCharacterLimit(edit, control.maxLength());
        edit->setReadOnly(control.locked());
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        const QDate value = QDate::fromString(control.text(), ControlDateFormat);
        if (value.isValid() && date->date() != value)
            date->setDate(value);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        if (!control.text().isEmpty())
            box->setTitle(control.text());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStringList current;
        for (int i = 0; i < combo->count(); ++i)
            current << combo->itemText(i);
        if (current != control.items()) {
            combo->clear();
            combo->addItems(control.items());
        }
        if (combo->isEditable()) {
            applyCharacterLimit(combo->lineEdit(), control.maxLength());
            // Unless the user is typing in it, the entry chosen is the model's
            // (none for a text of its own), so an arrow key moves on from there.
            const bool typing = combo->hasFocus() || combo->isAncestorOf(QApplication::focusWidget());
            if (!typing && combo->currentIndex() != control.listIndex())
                combo->setCurrentIndex(control.listIndex());
            if (combo->currentText() != control.text())
                combo->setEditText(control.text());
        } else {
            combo->setCurrentIndex(control.listIndex());
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QStringList current;
        for (int i = 0; i < list->count(); ++i)
            current << list->item(i)->text();
        if (current != control.items()) {
            list->clear();
            list->addItems(control.items());
        }
        list->setCurrentRow(control.listIndex());
        if (m_unpickedCurrent == list && list->currentRow() == control.listIndex())
            m_unpickedCurrent = nullptr; // the model's own entry shows now
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setChecked(control.checked());
        if (!control.text().isEmpty())
            check->setText(control.text());
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        option->setChecked(control.checked());
        if (!control.text().isEmpty())
            option->setText(control.text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(control.text());
        // A picture button says what it does in its tool tip.
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            tool->setToolTip(control.text());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        if (text->toPlainText() != control.text())
            text->setPlainText(control.text());
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        // A frame's caption is its title.
        group->setTitle(control.text());
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
        bool number = false;
        const int value = control.text().toInt(&number);
        if (number && slider->value() != value)
            slider->setValue(value);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (control.kind() == ControlKind::Picture) {
            const QPixmap picture(control.text());
            if (!picture.isNull())
                label->setPixmap(label->hasScaledContents() ? picture : picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            else if (control.text().isEmpty())
                label->clear();
        } else {
            label->setText(control.text());
        }
    }
    m_updating = false;
}

} // namespace cv
