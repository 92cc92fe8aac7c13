#pragma once
// One named control of a form model: a text box, combo or list with its
// entries, check box or option, label, button, menu entry, picture or timer.
// Setters tell the owning form, so a bound view refreshes what changed.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

enum class ControlKind { Text, Combo, List, Check, Option, Label, Button, MenuItem, Picture, Timer, Grid };

class Control {
public:
    Control(QString name, ControlKind kind, std::function<void(const QString&)> notify)
        : m_name(std::move(name)), m_kind(kind), m_notify(std::move(notify)) {}

    const QString& name() const { return m_name; }
    ControlKind kind() const { return m_kind; }

    // Text of a box, caption of a label, button or menu entry; file of a picture.
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // Typing limit in characters a user sees (0 = none); setText cuts longer texts.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items);
    void addItem(const QString& item);
    void clearItems() { setItems({}); }
    int itemIndex(const QString& text) const { return m_items.indexOf(text); }
    // Combos and lists that keep their entries sorted.
    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }
    int listIndex() const { return m_listIndex; }
    void setListIndex(int index);

    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);
    // Timers: the interval in milliseconds (0 = off).
    int interval() const { return m_interval; }
    void setInterval(int ms);

private:
    void changed() const
    {
        if (m_notify)
            m_notify(m_name);
    }

    QString m_name;
    ControlKind m_kind;
    std::function<void(const QString&)> m_notify;
    QString m_text;
    QStringList m_items;
    int m_listIndex = -1;
    int m_maxLength = 0;
    int m_interval = 0;
    bool m_sorted = false;
    bool m_checked = false;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_locked = false;
    QColor m_backColor;
    QColor m_foreColor;
};

} // namespace cv
