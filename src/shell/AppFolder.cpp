/*
 * Creates the files of a new application folder from the program's built-in resources. Both
 * databases are made through build, which fills a temporary file and then renames it into place.
 * Pictures are painted with QPainter and saved, and the report templates and the manual are copied
 * out of the resources. createAppFolder makes the main database first and then the companions, and
 * removes the main database again if any companion step throws. Every failure reaches the caller
 * as an AppFolderError with a Spanish message.
 */
#include "shell/AppFolder.h"

#include "data/CatalogueSeed.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

namespace cv {

namespace {

void build(const QString& path, const std::function<void(const Database&)>& fill)
{
    // Built under a temporary name and renamed at the end, so a failure never
    // leaves a half-made database under the real name.
    const QString partial = path + QStringLiteral(".part");
    // A temporary file left over from an earlier failed run is removed first, so the new database
    // starts empty.
    QFile::remove(partial);
    try {
        Database db;
        db.open(partial, Database::Mode::ReadWrite, true);
        fill(db);
        db.close();
    } catch (const DbError& error) {
        QFile::remove(partial);
        // Only DbError is converted here; its user text becomes the AppFolderError text.
        throw AppFolderError{error.userText()};
    }
    // QFile::rename does not replace an existing file, so a database already at the target name
    // makes this fail and stays untouched.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw AppFolderError{QStringLiteral("No se pudo escribir ") + path};
    }
}

void saveImage(const QImage& image, const QString& path)
{
    if (!image.save(path))
        throw AppFolderError{QStringLiteral("No se pudo escribir ") + path};
}

// A plain picture with a title on the company's dark blue, for the splash,
// the main window's background and the entry window's show.
QImage titledPicture(QSize size, const QString& title, const QString& subtitle, const QString& shape = {})
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(10, 30, 90));
    gradient.setColorAt(1, QColor(20, 60, 140));
    painter.fillRect(image.rect(), gradient);
    if (!shape.isEmpty()) {
        QSvgRenderer renderer(shape);
        if (renderer.isValid()) {
            const int w = size.width() / 2;
            // The shape box is half the picture wide and centred across it. For 900 by 600, w is
            // 450 and the box is 450 by 270 at (225, 225), on a white border 12 pixels wider on
            // each side. An SVG that does not load is left out silently.
            const QRect box(size.width() / 4, size.height() / 2 - w / 6, w, w * 3 / 5);
            painter.fillRect(box.adjusted(-12, -12, 12, 12), Qt::white);
            renderer.render(&painter, box);
        }
    }
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Sans"));
    // The title text is a tenth of the height (60 pixels on a 600-pixel picture), centred in a
    // band that starts a twelfth of the way down; the subtitle below it is a twenty-fourth of the
    // height.
    font.setPixelSize(size.height() / 10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, size.height() / 12, size.width(), size.height() / 5), Qt::AlignCenter, title);
    font.setPixelSize(size.height() / 24);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, size.height() * 5 / 6, size.width(), size.height() / 8), Qt::AlignCenter, subtitle);
    return image;
}

void copyResource(const QString& resource, const QString& target)
{
    // QFile::copy will not overwrite, so the old copy is removed first. The permissions are set
    // afterwards because files copied from Qt resources stay read-only, and the user must be able
    // to edit them and have them replaced later.
    QFile::remove(target);
    if (!QFile::copy(resource, target))
        throw AppFolderError{QStringLiteral("No se pudo escribir ") + target};
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

void createMainDatabase(const QString& path)
{
    build(path, [](const Database& db) {
        Schema::createMain(db);
        CatalogueSeed::load(db);
    });
}

void createExchangeTemplate(const QString& path)
{
    build(path, [](const Database& db) { Schema::createExchange(db); });
}

QStringList writeShapePictures(const QString& folder)
{
    QDir().mkpath(folder);
    QStringList written;
    const QStringList svgs = QDir(QStringLiteral(":/catalogue/shapes")).entryList({QStringLiteral("*.svg")}, QDir::Files);
    for (const QString& svg : svgs) {
        QSvgRenderer renderer(QStringLiteral(":/catalogue/shapes/") + svg);
        if (!renderer.isValid())
            throw AppFolderError{QStringLiteral("El dibujo %1 no es válido").arg(svg)};
        QImage image(QSize(200, 120), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        // The PNG keeps the SVG's name up to its last dot, so 501.svg becomes 501.png.
        const QString target = folder + u'/' + QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
        saveImage(image, target);
        written << target;
    }
    return written;
}

QStringList writeReportFiles(const QString& folder)
{
    // Mustache HTML templates the user may adapt; a fresh copy replaces an old one.
    QStringList written;
    const QStringList reports = QDir(QStringLiteral(":/reports")).entryList({QStringLiteral("*.Rpt")}, QDir::Files);
    for (const QString& report : reports) {
        copyResource(QStringLiteral(":/reports/") + report, folder + u'/' + report);
        written << folder + u'/' + report;
    }
    return written;
}

void writeCompanionFiles(const QString& folder)
{
    const QString templatePath = folder + QStringLiteral("/Envios");
    // The exchange template and the settings are written only when they are missing, so a rerun
    // keeps the user's copies; the pictures, reports and manual below are written again each time.
    if (!QFileInfo::exists(templatePath))
        createExchangeTemplate(templatePath);
    if (!QFileInfo::exists(folder + u'/' + QLatin1String(Settings::FileName)) && !Settings().save(folder))
        throw AppFolderError{QStringLiteral("No se pudo escribir la configuración en ") + folder};

    writeShapePictures(folder + QStringLiteral("/Catalogo"));

    QDir().mkpath(folder + QStringLiteral("/Imagenes"));
    const QString company = QStringLiteral("Korvel Ulmec — acero figurado a su medida");
    saveImage(titledPicture({900, 600}, QStringLiteral("Cartavarra"), company, QStringLiteral(":/catalogue/shapes/501.svg")),
              folder + QStringLiteral("/Imagenes/Presentacion01.jpg"));
    saveImage(titledPicture({900, 600}, QStringLiteral("Figuración de acero"), QStringLiteral("Cartillas por elemento, marca y figura"),
                            QStringLiteral(":/catalogue/shapes/208.svg")),
              folder + QStringLiteral("/Imagenes/Presentacion02.jpg"));
    saveImage(titledPicture({900, 600}, QStringLiteral("Envíe su pedido"), QStringLiteral("Descargue la cartilla y envíela por correo"),
                            QStringLiteral(":/catalogue/shapes/802.svg")),
              folder + QStringLiteral("/Imagenes/Presentacion03.jpg"));
    saveImage(titledPicture({1000, 750}, QStringLiteral("Cartavarra"), company), folder + QStringLiteral("/Principal.jpg"));
    saveImage(titledPicture({1030, 770}, QString(), company), folder + QStringLiteral("/Principal1.jpg"));
    saveImage(titledPicture({220, 130}, QStringLiteral("Korvel Ulmec"), QStringLiteral("Cartavarra")),
              folder + QStringLiteral("/Logo.jpg"));
    copyResource(QStringLiteral(":/help/Manual Cartavarra.html"), folder + QStringLiteral("/Manual Cartavarra.html"));
    writeReportFiles(folder);
}

void createAppFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        throw AppFolderError{QStringLiteral("La carpeta %1 no existe").arg(folder)};
    const QString mainPath = folder + QStringLiteral("/Ulmec.mdb");
    // An existing main database is never touched: the call refuses before writing anything.
    if (QFileInfo::exists(mainPath))
        throw AppFolderError{QStringLiteral("Ya existe una base de datos en %1; no se sobrescribe").arg(mainPath)};

    createMainDatabase(mainPath);
    try {
        writeCompanionFiles(folder);
    } catch (...) {
        // Without its companions the database would look like a finished
        // folder to the next init; take it away so the user can simply retry.
        QFile::remove(mainPath);
        throw;
    }
}

} // namespace cv
