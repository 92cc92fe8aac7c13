/*
 * Holds a window's controls by name and turns user actions into the subclass's hooks: each user
 * entry point finds the control, refuses it with FormError when it is disabled or hidden (and text
 * edits when it is locked), updates its state, then calls the matching on… hook. Grid entry points
 * throw here, so only forms that override them have grids. Closing goes through the window host
 * when there is one.
 */
#include "forms/FormModel.h"

#include "forms/WindowHost.h"

namespace cv {

FormModel::FormModel(QString name, AppContext& context) : m_name(std::move(name)), m_context(context) {}

FormModel::~FormModel() = default;

void FormModel::setCaption(const QString& caption)
{
    m_caption = caption;
    emit captionChanged(caption);
}

Control& FormModel::add(const QString& name, ControlKind kind, const QString& text)
{
    // Each control's notify emits controlChanged with its name; the lambda holds this, so the
    // controls must not outlive the form that owns them.
    auto control = std::make_unique<Control>(name, kind, [this](const QString& changed) { emit controlChanged(changed); });
    // Set after construction so surrogate and NUL removal apply to the first text too, and the
    // view hears of it.
    control->setText(text);
    m_controls.push_back(std::move(control));
    return *m_controls.back();
}

bool FormModel::has(const QString& name) const
{
    for (const auto& c : m_controls)
        if (c->name() == name)
            return true;
    return false;
}

Control& FormModel::control(const QString& name) const
{
    // Linear search by exact name; with duplicate names the control added first wins.
    for (const auto& c : m_controls)
        if (c->name() == name)
            return *c;
    throw FormError(QStringLiteral("La ventana %1 no tiene el control %2").arg(m_name, name));
}

Control& FormModel::usable(const QString& name) const
{
    Control& c = control(name);
    if (!c.enabled() || !c.visible())
        throw FormError(QStringLiteral("El control %1 de %2 no está disponible").arg(name, m_name));
    return c;
}

void FormModel::userSetText(const QString& name, const QString& text)
{
    Control& c = usable(name);
    if (c.locked())
        throw FormError(QStringLiteral("El control %1 de %2 es de solo lectura").arg(name, m_name));
    c.setText(text);
    onChange(name);
}

void FormModel::userPick(const QString& name, const QString& text)
{
    Control& c = usable(name);
    const int index = c.itemIndex(text);
    if (index < 0)
        throw FormError(QStringLiteral("La lista %1 de %2 no tiene la entrada \"%3\"").arg(name, m_name, text));
    // Both ways of picking end here, so they run the same change and pick hooks.
    userPickIndex(name, index);
}

void FormModel::userPickIndex(const QString& name, int index)
{
    Control& c = usable(name);
    c.setListIndex(index);
    // onChange runs before onPick, so a pick hook sees the list already changed.
    onChange(name);
    onPick(name);
}

void FormModel::userClick(const QString& name)
{
    usable(name);
    onClick(name);
}

void FormModel::userCheck(const QString& name, bool checked)
{
    Control& c = usable(name);
    c.setChecked(checked);
    onClick(name);
}

void FormModel::userEnter(const QString& name)
{
    usable(name);
    m_focus = name;
    onEnter(name);
}

void FormModel::userLeave(const QString& name)
{
    // Unlike the other entry points, leaving is allowed on a disabled or hidden control.
    control(name);
    onLeave(name);
}

void FormModel::userKey(const QString& name, const QString& key)
{
    usable(name);
    onKey(name, key);
}

void FormModel::timerTick(const QString& name)
{
    Control& c = control(name);
    // Ticks of a disabled timer or of one with interval 0 are dropped.
    if (c.enabled() && c.interval() > 0)
        onTimer(name);
}

void FormModel::userCellEdit(const QString& grid, int, int, const QString&)
{
    throw FormError(QStringLiteral("La ventana %1 no tiene la grilla %2").arg(m_name, grid));
}

void FormModel::userCellClick(const QString& grid, int, int)
{
    throw FormError(QStringLiteral("La ventana %1 no tiene la grilla %2").arg(m_name, grid));
}

QString FormModel::cellText(const QString& grid, int, int) const
{
    throw FormError(QStringLiteral("La ventana %1 no tiene la grilla %2").arg(m_name, grid));
}

void FormModel::deleteGridRows(const QString& grid, int, int)
{
    throw FormError(QStringLiteral("La ventana %1 no tiene la grilla %2").arg(m_name, grid));
}

void FormModel::requestFocus(const QString& name)
{
    m_focus = name;
    emit focusRequested(name);
}

void FormModel::close()
{
    if (m_context.host)
        m_context.host->close(this);
    else
        emit closeRequested();
}

} // namespace cv
