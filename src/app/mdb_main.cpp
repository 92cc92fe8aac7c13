// cartavarra-mdb: copies the tables of an Access file (Jet 3, Jet 4, ACE)
// into a new SQLite file, for the imports. It runs as a process of its own
// because mdbtools can read a damaged file for ever; the program that starts
// it watches it and ends it (see exchange/AccessConversion.h).
//
//   cartavarra-mdb ACCESS_FILE SQLITE_FILE
//
// Every user table becomes a table of the same name and column names;
// whole numbers and yes/no fields (-1/0) are INTEGER, money and fractions
// REAL, text TEXT (UTF-8), dates DATETIME holding "yyyy-MM-ddTHH:mm:ss".
// Exit 0 when every table was copied; 1 with a message on failure.
#include "data/Database.h"
#include "exchange/AccessReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace {

QString quotedName(const QString& name)
{
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QVariant stored(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return value;
}

void copyTables(const QString& from, const QString& to)
{
    cv::AccessReader reader(from);
    QFile::remove(to);
    cv::Database out;
    out.open(to, cv::Database::Mode::ReadWrite, true);
    for (const QString& table : reader.tables()) {
        const std::vector<cv::AccessReader::Column> columns = reader.columns(table);
        QStringList definitions, marks;
        for (const cv::AccessReader::Column& column : columns) {
            definitions << quotedName(column.name) + u' ' + column.sqlType;
            marks << QStringLiteral("?");
        }
        if (columns.empty())
            continue;
        cv::Transaction transaction(out);
        out.exec(QStringLiteral("Create Table %1 (%2)").arg(quotedName(table), definitions.join(QStringLiteral(", "))));
        const QString insert = QStringLiteral("Insert Into %1 Values (%2)").arg(quotedName(table), marks.join(u','));
        reader.readRows(table, [&](const QVariantList& values) {
            QVariantList bound;
            for (const QVariant& value : values)
                bound << stored(value);
            out.exec(insert, bound);
            return true;
        });
        transaction.commit();
    }
    out.close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        err << "uso: cartavarra-mdb ARCHIVO_ACCESS ARCHIVO_SQLITE\n";
        return 2;
    }
    try {
        copyTables(args[0], args[1]);
    } catch (const cv::DbError& error) {
        QFile::remove(args[1]);
        err << "cartavarra-mdb: " << error.description() << '\n';
        return 1;
    }
    return 0;
}
