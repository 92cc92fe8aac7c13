#include "data/SchemaUpgrade.h"

#include "data/Csv.h"
#include "data/Database.h"
#include "data/SqlDialect.h"

#include <QFile>
#include <QSqlQuery>

namespace cv::Schema {

namespace {

void setVersion(const Database& db, int version)
{
    if (db.engine() == Engine::PostgreSQL) {
        // The server has no version slot of its own: a one-row table holds it.
        db.exec(QStringLiteral("Delete From cv_schema"));
        db.exec(QStringLiteral("Insert Into cv_schema (version) Values (?)"), {version});
        return;
    }
    // PRAGMA takes no bound values; the number is ours, never typed by a user.
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// Step 1: the bending mandrels per bar size, filled from the catalogue that
// comes with the program for the sizes it knows.
void addMandrels(const Database& db)
{
    const QStringList columns = db.columns(QStringLiteral("Diametro"));
    for (const QString& column : {QStringLiteral("Mandril"), QStringLiteral("MandrilEstribo")})
        if (!columns.contains(column, Qt::CaseInsensitive))
            db.exec(QStringLiteral("Alter Table Diametro Add Column %1 %2").arg(column, SqlDialect::numberType(db.engine())));
    QFile seed(QStringLiteral(":/catalogue/Diametro.csv"));
    if (!seed.open(QIODevice::ReadOnly))
        return;
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(seed.readAll()));
    if (rows.isEmpty())
        return;
    const QStringList header = rows.first();
    const int code = header.indexOf(QStringLiteral("Codigo"));
    const int main = header.indexOf(QStringLiteral("Mandril"));
    const int stirrup = header.indexOf(QStringLiteral("MandrilEstribo"));
    if (code < 0 || main < 0 || stirrup < 0)
        return;
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        if (row.size() != header.size())
            continue;
        db.exec(QStringLiteral("Update Diametro Set Mandril = Coalesce(Mandril, ?), MandrilEstribo = Coalesce(MandrilEstribo, ?) "
                               "Where Codigo = ?"),
                {row[main].toDouble(), row[stirrup].toDouble(), row[code]});
    }
}

} // namespace

int version(const Database& db)
{
    if (db.engine() == Engine::PostgreSQL)
        return db.scalar(QStringLiteral("Select Max(version) From cv_schema")).toInt();
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void markCurrent(const Database& db)
{
    setVersion(db, CurrentVersion);
}

void upgradeMain(const Database& db)
{
    const int from = version(db);
    if (from < 1) {
        Transaction transaction(db);
        addMandrels(db);
        setVersion(db, 1);
        transaction.commit();
    }
}

} // namespace cv::Schema
