/*
 * Start-up file helpers that each build their paths by appending "/name" to appPath, so they
 * expect trimmedAppPath's result. copyEarlierEdition reports failures as a StartupFileError
 * carrying a description and a number. runUpdateScript runs the one-time script and deletes it.
 */
#include "shell/StartupFiles.h"

#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace cv {

QString trimmedAppPath(const QString& programFolder)
{
    QString path = programFolder;
    // Only one separator is removed: "C:\Prog\" gives "C:\Prog", and a doubled trailing separator
    // keeps one.
    if (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

bool renameAuxiliaryProgram(const QString& appPath)
{
    const QString current = appPath + QStringLiteral("/CuadroH.exe");
    const QString old = appPath + QStringLiteral("/CuadroHOld.exe");
    // When both names already exist nothing is renamed; otherwise the result is whatever
    // QFile::rename reports.
    if (QFileInfo::exists(current) && !QFileInfo::exists(old))
        return QFile::rename(current, old);
    return false;
}

void copyEarlierEdition(const QString& appPath)
{
    const QString earlier = appPath + QStringLiteral("/Pelmaris.mdb");
    const QString main = appPath + QStringLiteral("/Ulmec.mdb");
    if (!QFileInfo::exists(earlier))
        throw StartupFileError{QStringLiteral("No se encuentra el archivo ") + QDir::toNativeSeparators(earlier), 53};
    // QFile::copy does not overwrite, so an existing Ulmec.mdb also ends here.
    if (!QFile::copy(earlier, main))
        throw StartupFileError{QStringLiteral("No se pudo copiar ") + QDir::toNativeSeparators(earlier), 75};
    for (int n = 1; n <= 83; ++n) {
        // The number is padded to two digits after a literal "0": n = 7 gives
        // "PelmarisQuentos007.jpg", n = 83 gives "...083.jpg". Absent files are skipped and
        // removal results are ignored.
        const QString picture = appPath + QStringLiteral("/Imagenes/PelmarisQuentos0%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
        if (QFileInfo::exists(picture))
            QFile::remove(picture);
    }
}

int runUpdateScript(const QString& appPath, Database& db)
{
    const QString path = appPath + QStringLiteral("/KorvelActual");
    // -1 means no script; 0 with the file kept means the database could not take it.
    if (!QFileInfo::exists(path))
        return -1;
    // A database opened for reading only (a damaged one) cannot take the
    // update: the script waits for the next start on a sound file.
    if (!db.isOpen() || db.isReadOnly())
        return 0;
    QFile file(path);
    int ran = 0;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        // One transaction for speed; a failing statement only undoes itself.
        const bool inTransaction = db.handle().transaction();
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            // Blank lines are neither run nor counted.
            if (line.isEmpty())
                continue;
            try {
                db.exec(line);
                ++ran;
            } catch (const DbError&) {
                // The script's own contract: a line that fails is skipped.
            }
        }
        if (inTransaction)
            db.handle().commit();
        file.close();
    }
    // Deleted even when the file could not be opened, in which case 0 is returned.
    QFile::remove(path);
    return ran;
}

bool decimalSeparatorIsPeriod(const QLocale& locale)
{
    bool ok = false;
    // 3.5 is exact in a float, so the comparison is exact; in a locale whose decimal point is not
    // "." the parse fails or gives another value.
    const float value = locale.toFloat(QStringLiteral("3.5"), &ok);
    return ok && value == 3.5f;
}

QString helpFilePath(const QString& appPath)
{
    const QString compiled = appPath + QStringLiteral("/Manual Cartavarra.chm");
    // The HTML path is returned even when that file does not exist either.
    if (QFileInfo::exists(compiled))
        return compiled;
    return appPath + QStringLiteral("/Manual Cartavarra.html");
}

} // namespace cv
