/*
 * Builds the entry window's controls, fills a hidden list with the picture names of the Imagenes
 * folder at load, and on each Timer1 tick steps through that list into Image2. Picture changes are
 * spaced by m_lastChange rather than by the timer's one-second interval. m_position is the next
 * list index to show. The two buttons open their target window through the host and close this
 * one, and Enter acts as the Ingresar button.
 */
#include "shell/Presentacion.h"

#include "forms/WindowHost.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace cv {

Presentacion::Presentacion(AppContext& context) : FormModel(QStringLiteral("Presentacion"), context)
{
    setCaption(QStringLiteral("Entrada"));
    add(QStringLiteral("Image1"), ControlKind::Picture);
    add(QStringLiteral("Image2"), ControlKind::Picture);
    add(QStringLiteral("Version"), ControlKind::Label, QString::fromUtf8(Version));
    add(QStringLiteral("Ingresar"), ControlKind::Button, QStringLiteral("Ingresar"));
    add(QStringLiteral("NuevoCliente"), ControlKind::Button, QStringLiteral("Nuevo Cliente"));
    // The hidden list holds the slideshow's file names; the timer reads them back in list order.
    add(QStringLiteral("File1"), ControlKind::List).setVisible(false);
    add(QStringLiteral("Timer1"), ControlKind::Timer).setInterval(1000);
}

void Presentacion::load()
{
    const QString logo = context().file(QStringLiteral("/Principal.jpg"));
    if (QFileInfo::exists(logo))
        control(QStringLiteral("Image1")).setText(logo);
    const QString folder = context().file(QStringLiteral("/Imagenes"));
    if (QFileInfo(folder).isDir()) {
        // Sorted by name ignoring case, so "b.jpg" comes after "A.jpg". A missing folder leaves
        // the list empty, and the timer then does nothing.
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        control(QStringLiteral("File1")).setItems(files);
    }
    // Each button is enabled only when its target form is registered.
    control(QStringLiteral("Ingresar")).setEnabled(FormRegistry::instance().has(QStringLiteral("Form3")));
    control(QStringLiteral("NuevoCliente")).setEnabled(FormRegistry::instance().has(QStringLiteral("Empresas")));
}

void Presentacion::onTimer(const QString& name)
{
    if (name != u"Timer1")
        return;
    const QDateTime now = context().clock();
    const QStringList& files = control(QStringLiteral("File1")).items();
    // The first tick after opening always changes the picture.
    if (m_lastChange.isValid() && m_lastChange.secsTo(now) <= 2)
        return;
    // With an empty list m_position 0 is not below size 0, so the tick stops here; this also keeps
    // the modulo below from dividing by zero.
    if (m_position >= files.size())
        return;
    // Set before the readability check, so an unreadable file still uses up one interval.
    m_lastChange = now;
    const QString path = context().file(QStringLiteral("/Imagenes/")) + files[m_position];
    // A file that is not a picture leaves the previous one in place.
    if (QImageReader(path).canRead())
        control(QStringLiteral("Image2")).setText(path);
    // Wraps around: with three files the positions run 0, 1, 2, 0.
    m_position = (m_position + 1) % files.size();
}

void Presentacion::onClick(const QString& name)
{
    AppContext& ctx = context();
    if (name == u"Ingresar") {
        if (ctx.host)
            ctx.host->open(QStringLiteral("Form3"));
        close();
    } else if (name == u"NuevoCliente") {
        // Unlike Ingresar, this path closes first and then clears callerMarker before Empresas
        // opens.
        close();
        if (ctx.host) {
            ctx.callerMarker.clear();
            ctx.host->open(QStringLiteral("Empresas"), true);
        }
    }
}

void Presentacion::onKey(const QString& name, const QString& key)
{
    // Enter is handled the same whichever control has the key.
    Q_UNUSED(name);
    // "Ingresar" is the default button.
    if (key == u"Enter" && control(QStringLiteral("Ingresar")).enabled())
        onClick(QStringLiteral("Ingresar"));
}

} // namespace cv
