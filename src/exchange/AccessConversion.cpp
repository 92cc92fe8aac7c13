/*
 * Converts an Access file to SQLite by running a helper program, found beside the executable or at
 * a build-time path, and watching its error output. The helper is killed on a sign of damage, on
 * too much error text or on a size-based time limit. Any failure removes the partial SQLite file
 * and throws DbError with a message for the user.
 */
#include "exchange/AccessConversion.h"

#include "data/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace cv {

namespace {

#ifdef Q_OS_WIN
const QString HelperName = QStringLiteral("cartavarra-mdb.exe");
#else
const QString HelperName = QStringLiteral("cartavarra-mdb");
#endif

// What mdbtools says when the file ends before the pages it points to.
bool damaged(const QByteArray& errors)
{
    for (const char* sign : {"beyond EOF", "Unable to read", "Unrecognized format", "reading page", "unsupported data type"})
        if (errors.contains(sign))
            return true;
    return false;
}

QString damagedText(const QString& name)
{
    return QStringLiteral("El archivo %1 está dañado o incompleto; no se puede leer").arg(name);
}

} // namespace

QString accessHelperPath()
{
    // applicationDirPath needs an application object, so without one only the build-time path is
    // tried.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + HelperName;
        if (QFileInfo::exists(beside))
            return beside;
    }
#ifdef CV_ACCESS_HELPER
    const QString built = QStringLiteral(CV_ACCESS_HELPER);
    if (QFileInfo::exists(built))
        return built;
#endif
    return {};
}

void convertAccessFile(const QString& accessPath, const QString& sqlitePath, const QString& shownName)
{
    const QString helper = accessHelperPath();
    if (helper.isEmpty())
        throw DbError(QStringLiteral("No se encuentra el programa %1, que lee los archivos de Access; no se puede importar %2")
                          .arg(HelperName, shownName));
    QProcess process;
    process.setProgram(helper);
    process.setArguments({accessPath, sqlitePath});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(10000))
        throw DbError(QStringLiteral("No se pudo iniciar %1 para leer %2").arg(HelperName, shownName));

    // A sound file is copied at several megabytes a second; allow far more.
    const qint64 megabytes = QFileInfo(accessPath).size() / (1024 * 1024);
    // One minute plus four seconds per whole megabyte: a 10.7 MB file counts as 10 and gets 100000
    // ms.
    const qint64 limitMs = 60000 + megabytes * 4000;
    QElapsedTimer clock;
    clock.start();
    QByteArray errors;
    bool stopped = false;
    // Polls every 50 ms and reads error output as it comes, so damage is noticed before the helper
    // finishes.
    while (!process.waitForFinished(50)) {
        errors += process.readAllStandardError();
        if (damaged(errors) || errors.size() > 256 * 1024 || clock.elapsed() > limitMs) {
            process.kill();
            // Waits for the killed process to end before its output file is removed.
            process.waitForFinished(5000);
            stopped = true;
            break;
        }
    }
    errors += process.readAllStandardError();
    // A damage sign counts even when the helper exits with code 0.
    if (stopped || damaged(errors)) {
        QFile::remove(sqlitePath);
        throw DbError(damagedText(shownName));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QFile::remove(sqlitePath);
        QString message = QString::fromUtf8(errors).trimmed();
        const int prefix = message.indexOf(QStringLiteral("cartavarra-mdb: "));
        // Keeps the first line after the helper's name prefix, whose 16 characters are skipped.
        if (prefix >= 0)
            message = message.mid(prefix + 16).section(u'\n', 0, 0);
        throw DbError(message.isEmpty() ? damagedText(shownName) : message);
    }
}

} // namespace cv
