/*
 * Keeps one control's state and calls the notify function after each change, so the owning form
 * can report which control changed; combos and lists keep their selected index in step with the
 * text.
 */
#include "forms/Control.h"

#include "data/UserText.h"

namespace cv {

void Control::setText(const QString& text)
{
    // The limit counts the characters a user sees; half a character (a
    // lone surrogate) or a NUL never reaches a box, whatever pasted it.
    QString value = wellFormed(text);
    if (value.contains(QChar(0)))
        value.remove(QChar(0));
    if (m_maxLength > 0)
        value = leftVisible(value, m_maxLength);
    // An unchanged text sends no notice, but a null text is always replaced, so the first setText
    // of an empty string still notifies.
    if (value == m_text && !m_text.isNull())
        return;
    m_text = value;
    // indexOf gives -1 when the text is not one of the entries, which leaves the list with no
    // selection.
    if (m_kind == ControlKind::Combo || m_kind == ControlKind::List)
        m_listIndex = m_items.indexOf(m_text);
    changed();
}

void Control::setItems(const QStringList& items)
{
    m_items = items;
    if (m_sorted)
        m_items.sort(Qt::CaseInsensitive);
    m_listIndex = m_items.indexOf(m_text);
    changed();
}

void Control::addItem(const QString& item)
{
    if (m_sorted) {
        // Inserts before the first entry that is not smaller ignoring case, the same order
        // setItems sorts into; for example, adding "b" to [A, C] gives [A, b, C].
        auto at = std::lower_bound(m_items.begin(), m_items.end(), item,
                                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        m_items.insert(at, item);
    } else {
        m_items << item;
    }
    m_listIndex = m_items.indexOf(m_text);
    changed();
}

void Control::setListIndex(int index)
{
    // An out-of-range index clears the selection but keeps the text.
    if (index < 0 || index >= m_items.size()) {
        m_listIndex = -1;
    } else {
        m_listIndex = index;
        m_text = m_items[index];
    }
    changed();
}

void Control::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    changed();
}

void Control::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void Control::setLocked(bool locked)
{
    m_locked = locked;
    changed();
}

void Control::setBackColor(const QColor& color)
{
    m_backColor = color;
    changed();
}

void Control::setForeColor(const QColor& color)
{
    m_foreColor = color;
    changed();
}

void Control::setInterval(int ms)
{
    m_interval = ms;
    changed();
}

} // namespace cv
