/*
 * Copies a finished working file onto its target through QSaveFile, so the target changes only
 * after the whole copy has been written. pathUse first refuses a target that is not a regular
 * file.
 */
#include "data/FileDelivery.h"

#include "data/DbError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace cv {

PathUse pathUse(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    // lstat does not follow a link, so a link counts as Other and not as its target. Any failed
    // call, such as when nothing is there, counts as Free.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return PathUse::Free;
    return S_ISREG(st.st_mode) ? PathUse::RegularFile : PathUse::Other;
#else
    const QFileInfo info(path);
    // A dangling link does not exist but is still a link, so it is kept out of Free.
    if (!info.exists() && !info.isSymLink())
        return PathUse::Free;
    return info.isFile() && !info.isSymLink() && !info.isJunction() ? PathUse::RegularFile : PathUse::Other;
#endif
}

void deliverFile(const QString& finished, const QString& target)
{
    if (pathUse(target) == PathUse::Other)
        throw DbError(QStringLiteral("No se puede guardar en %1: allí hay una carpeta, un dispositivo o un enlace, "
                                     "no un archivo. Elija otro nombre.")
                          .arg(target));
    QFile source(finished);
    if (!source.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("No se puede leer el archivo de trabajo %1: %2").arg(finished, source.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("No se puede crear el archivo %1: %2").arg(target, out.errorString()));
    constexpr qint64 Chunk = 1 << 20;
    // A read error or a short write ends the loop; the check after the loop reports it.
    while (!source.atEnd()) {
        const QByteArray part = source.read(Chunk);
        if (part.isEmpty() && source.error() != QFile::NoError)
            break;
        if (out.write(part) != part.size())
            break;
    }
    // On a read error commit is never called, so the unfinished copy is dropped and the target
    // stays as it was.
    if (source.error() != QFile::NoError || !out.commit())
        throw DbError(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(target, out.errorString()));
}

} // namespace cv
