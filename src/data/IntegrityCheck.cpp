#include "data/IntegrityCheck.h"

#include "data/Database.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace cv {

namespace {
constexpr int FindingsShown = 5;
}

IntegrityReport quickCheck(const Database& db)
{
    IntegrityReport report;
    try {
        QSqlQuery query = db.exec(QStringLiteral("pragma quick_check(%1)").arg(FindingsShown));
        QStringList findings;
        while (query.next()) {
            const QString line = query.value(0).toString();
            if (line != u"ok")
                findings << line;
        }
        report.sound = findings.isEmpty();
        report.findings = findings.join(u'\n');
    } catch (const DbError& error) {
        // A file too damaged to be checked is damaged.
        report.sound = false;
        report.findings = error.description();
    }
    return report;
}

QString damagedDatabaseText(const QString& path, const IntegrityReport& report)
{
    return QStringLiteral("La base de datos %1 está dañada: la revisión encontró errores. Para no perder más datos, "
                          "no se grabará nada en ella; haga una copia del archivo y pida ayuda para repararla.\n%2")
        .arg(QFileInfo(path).fileName(), report.findings);
}

void requireSound(const Database& db)
{
    const IntegrityReport report = quickCheck(db);
    if (!report.sound)
        throw DbError(damagedDatabaseText(db.path(), report));
}

} // namespace cv
