/*
 * Fills the catalogue tables from the CSV seed files built into the program's resources.
 * loadWithin reads each file named by tables(), in that order, and hands its text to loadTable.
 * loadTable checks the header against the schema, prepares one insert and runs it once per record.
 * load wraps the same work in a Transaction, which rolls back when it leaves scope unless commit()
 * was reached, so a failing file leaves none of the seed behind.
 */
#include "data/CatalogueSeed.h"

#include "data/Csv.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QFile>

namespace cv::CatalogueSeed {

QStringList tables()
{
    return {QStringLiteral("Diametro"), QStringLiteral("Elementos"), QStringLiteral("Figuras"),
            QStringLiteral("MedidaFigura"), QStringLiteral("Marca"), QStringLiteral("Items"),
            QStringLiteral("Validaciones"), QStringLiteral("Mensajes"), QStringLiteral("Departamentos"),
            QStringLiteral("Ciudades"), QStringLiteral("Contactos"), QStringLiteral("ActividadesE")};
}

int loadTable(const Database& db, const QString& table, const QString& csvText, const QString& sourceName)
{
    const TableDef* def = Schema::mainTable(table);
    if (!def)
        throw DbError(QStringLiteral("%1: la tabla %2 no existe").arg(sourceName, table));
    const QList<QStringList> rows = parseCsv(csvText);
    if (rows.isEmpty())
        return 0;

    QStringList header = rows.first();
    // A byte order mark at the start of the file would otherwise stick to the first column's name.
    if (!header.isEmpty() && header.first().startsWith(QChar(0xFEFF)))
        header.first().remove(0, 1);
    std::vector<const ColumnDef*> columns;
    for (const QString& name : header) {
        const ColumnDef* column = def->column(name.trimmed());
        if (!column)
            throw DbError(QStringLiteral("%1: la columna %2 no existe en %3").arg(sourceName, name, table));
        columns.push_back(column);
    }

    QStringList names, marks;
    for (const ColumnDef* c : columns) {
        names << c->name;
        marks << QStringLiteral("?");
    }
    // Column names come from the schema, not from the header text, so a header "a ,b" for table T
    // gives Insert Into T (a,b) Values (?,?).
    const QString sql = QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, names.join(u','), marks.join(u','));
    QSqlQuery insert(db.handle());
    if (!insert.prepare(sql))
        throw DbError::from(insert.lastError(), sourceName);

    int count = 0;
    for (int line = 1; line < rows.size(); ++line) {
        const QStringList& row = rows[line];
        // line + 1 counts the header as the first record, so the first data record is reported as
        // línea 2.
        if (row.size() != static_cast<int>(columns.size()))
            throw DbError(QStringLiteral("%1, línea %2: se esperaban %3 campos y hay %4")
                              .arg(sourceName).arg(line + 1).arg(columns.size()).arg(row.size()));
        for (int i = 0; i < row.size(); ++i) {
            const QString& text = row[i];
            QVariant value;
            // Only a number column converts its text, with a period as separator; an empty field
            // in any column stays an invalid QVariant, which is bound as NULL.
            if (!text.isEmpty() && columns[i]->kind == ColumnKind::Number) {
                bool ok = false;
                value = text.toDouble(&ok);
                if (!ok)
                    throw DbError(QStringLiteral("%1, línea %2: \"%3\" no es un número (columna %4)")
                                      .arg(sourceName).arg(line + 1).arg(text, columns[i]->name));
            } else if (!text.isEmpty()) {
                value = text;
            }
            insert.bindValue(i, value);
        }
        if (!insert.exec())
            throw DbError::from(insert.lastError(), QStringLiteral("%1, línea %2").arg(sourceName).arg(line + 1));
        ++count;
    }
    return count;
}

void load(const Database& db)
{
    Transaction transaction(db);
    loadWithin(db);
    transaction.commit();
}

void loadWithin(const Database& db)
{
    for (const QString& table : tables()) {
        const QString path = QStringLiteral(":/catalogue/%1.csv").arg(table);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Falta el archivo de catálogo %1").arg(path));
        loadTable(db, table, QString::fromUtf8(file.readAll()), table + QStringLiteral(".csv"));
    }
}

} // namespace cv::CatalogueSeed
