#include "data/IntegrityCheck.h"

#include "data/Database.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace cv {

namespace {
constexpr int FindingsShown = 5;
// Up to this size the full check (index entries against their rows) takes
// well under a second; beyond it the quick one keeps start-up short.
constexpr qint64 FullCheckLimit = 16 * 1024 * 1024;
}

IntegrityReport checkIntegrity(const Database& db)
{
    IntegrityReport report;
    // A server keeps its own files whole (write-ahead log, checksums); there
    // is no file of ours to check.
    if (db.engine() == Engine::PostgreSQL)
        return report;
    QStringList findings;
    try {
        // A file cut short (a copy that stopped, a full disk) ends in the
        // middle of a page; the engine reads the missing bytes as zeros.
        const qint64 pageSize = db.scalar(QStringLiteral("pragma page_size")).toLongLong();
        const qint64 size = QFileInfo(db.path()).size();
        if (pageSize > 0 && size % pageSize != 0)
            findings << QStringLiteral("el archivo mide %1 bytes, que no son páginas completas de %2 bytes")
                            .arg(size)
                            .arg(pageSize);
        const QString check = size <= FullCheckLimit ? QStringLiteral("integrity_check") : QStringLiteral("quick_check");
        QSqlQuery query = db.exec(QStringLiteral("pragma %1(%2)").arg(check).arg(FindingsShown));
        while (query.next()) {
            const QString line = query.value(0).toString();
            if (line != u"ok")
                findings << line;
        }
    } catch (const DbError& error) {
        // A file too damaged to be checked is damaged.
        findings << error.description();
    }
    report.sound = findings.isEmpty();
    report.findings = findings.join(u'\n');
    return report;
}

QString damagedDatabaseText(const QString& path, const IntegrityReport& report)
{
    return QStringLiteral("La base de datos %1 está dañada: la revisión encontró errores. Para no perder más datos, "
                          "no se grabará nada en ella; haga una copia del archivo y pida ayuda para repararla.\n"
                          "Detalle para soporte:\n%2")
        .arg(QFileInfo(path).fileName(), report.findings);
}

void requireSound(const Database& db)
{
    const IntegrityReport report = checkIntegrity(db);
    if (!report.sound)
        throw DbError(damagedDatabaseText(db.path(), report));
}

} // namespace cv
