/*
 * Connects to a server database and sorts it into empty, holding the main schema, or holding
 * something else. initServerFolder creates or upgrades the schema. migrateToServer copies the
 * read-only SQLite file table by table into an empty server inside one transaction and checks the
 * row counts. Both write the folder's companion files and settings only after the database work
 * has succeeded. DbError and AppFolderError are turned into ServerSetupError, so callers catch a
 * single type.
 */
#include "shell/ServerSetup.h"

#include "data/CatalogueSeed.h"
#include "data/Database.h"
#include "data/IntegrityCheck.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/Settings.h"
#include "shell/AppFolder.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

namespace {

// How many rows go to the server in one statement while migrating.
constexpr int RowsPerInsert = 200;

void connect(Database& db, const ServerAddress& server)
{
    try {
        db.openServer(server);
    } catch (const DbError& error) {
        throw ServerSetupError{error.description()};
    }
}

// Empty means no tables at all; any table, even an unrelated one, counts as content.
bool isEmpty(const Database& db) { return db.tables().isEmpty(); }

void pointFolderAt(const QString& folder, const ServerAddress& server)
{
    // Loading first keeps the folder's other settings; only the engine and the server change.
    Settings settings = Settings::load(folder);
    settings.engine = Engine::PostgreSQL;
    settings.server = server;
    if (!settings.save(folder))
        throw ServerSetupError{QStringLiteral("No se pudo escribir la configuración en ") + folder};
}

void layOutFolder(const QString& folder, const ServerAddress& server)
{
    if (!QFileInfo(folder).isDir())
        throw ServerSetupError{QStringLiteral("La carpeta %1 no existe").arg(folder)};
    try {
        // Companion files come before the settings, so a failure here leaves the folder's settings
        // untouched.
        writeCompanionFiles(folder);
    } catch (const AppFolderError& error) {
        throw ServerSetupError{error.text};
    }
    pointFolderAt(folder, server);
}

QString otherProgramText(const ServerAddress& server)
{
    return QStringLiteral("La base de datos %1 del servidor tiene tablas de otro programa: no se usa. "
                          "Indique una base de datos vacía o una de Cartavarra.")
        .arg(server.displayName());
}

// A value of the file as the server's column takes it: the file engine
// keeps whatever was written, the server only values of the column's type.
QVariant serverValue(const QVariant& value, ColumnKind kind, const QString& where)
{
    // A null stays null whatever the column kind.
    if (value.isNull())
        return value;
    if (kind == ColumnKind::Text)
        return value.toString();
    const QString text = value.toString().trimmed();
    // A blank number or date becomes a typed null, so the server gets NULL of the column's type
    // rather than an empty string; "  " in a Number column gives a null double.
    if (text.isEmpty())
        return QVariant(QMetaType(kind == ColumnKind::Date ? QMetaType::QDate : QMetaType::Double));
    if (kind == ColumnKind::Number) {
        bool ok = false;
        // Parses the untrimmed value; a failure names the row, table and column in the message.
        const double number = value.toDouble(&ok);
        if (!ok)
            throw ServerSetupError{QStringLiteral("%1 tiene el valor \"%2\", que no es un número; corríjalo y vuelva a intentarlo.")
                                       .arg(where, text)};
        return number;
    }
    // Only the first ten characters are read as ISO yyyy-MM-dd, so a value with a time part after
    // the date keeps just the date; any other order fails.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        throw ServerSetupError{QStringLiteral("%1 tiene el valor \"%2\", que no es una fecha; corríjalo y vuelva a intentarlo.")
                                   .arg(where, text)};
    return date;
}

// Copies one table in file order and returns the number of rows read. Columns missing from an
// older file are selected as Null. Rows go to the server in multi-row inserts of RowsPerInsert
// rows, each row with one placeholder per column.
int copyTable(const Database& from, const Database& to, const TableDef& table)
{
    const QStringList names = table.columnNames();
    const QString columns = names.join(u',');
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString rowMarks = u'(' + marks.join(u',') + u')';
    // The file's own columns: one from an earlier version may lack some.
    const QStringList present = from.columns(table.name);
    QStringList selected;
    for (const QString& name : names)
        selected << (present.contains(name, Qt::CaseInsensitive) ? name : QStringLiteral("Null"));
    // rowid is the file's own row order.
    QSqlQuery rows = from.exec(QStringLiteral("Select %1 From %2 Order By rowid").arg(selected.join(u','), table.name));
    int count = 0;
    QVariantList batch;
    int batchRows = 0;
    const auto flush = [&] {
        if (batchRows == 0)
            return;
        QStringList all;
        for (int i = 0; i < batchRows; ++i)
            all << rowMarks;
        // Values are bound in the order they were appended, row by row, matching the repeated row
        // markers.
        to.exec(QStringLiteral("Insert Into %1 (%2) Values %3").arg(table.name, columns, all.join(u',')), batch);
        batch.clear();
        batchRows = 0;
    };
    while (rows.next()) {
        ++count;
        // names[c] and table.columns[c] are indexed together, so columnNames() must list
        // table.columns in the same order.
        for (int c = 0; c < names.size(); ++c)
            batch << serverValue(rows.value(c), table.columns[c].kind,
                                 QStringLiteral("La fila %1 de la tabla %2, columna %3,").arg(count).arg(table.name, names[c]));
        if (++batchRows == RowsPerInsert)
            flush();
    }
    // Sends the remainder: 450 rows go as 200, 200 and 50.
    flush();
    return count;
}

} // namespace

// Checks the folder before touching the server. A new schema and its catalogue are committed
// together, and an existing one is upgraded. Because the folder is laid out after the database
// work, a failure there leaves the server set up, and a second run then finds the main schema and
// joins.
ServerJoin initServerFolder(const QString& folder, const ServerAddress& server)
{
    if (!QFileInfo(folder).isDir())
        throw ServerSetupError{QStringLiteral("La carpeta %1 no existe").arg(folder)};
    Database db;
    connect(db, server);
    ServerJoin result = ServerJoin::Joined;
    try {
        if (isEmpty(db)) {
            Transaction transaction(db);
            Schema::createMainWithin(db);
            CatalogueSeed::loadWithin(db);
            transaction.commit();
            result = ServerJoin::Created;
        } else if (Schema::holdsMainSchema(db)) {
            Schema::upgradeMain(db);
        } else {
            throw ServerSetupError{otherProgramText(server)};
        }
    } catch (const DbError& error) {
        throw ServerSetupError{error.description()};
    }
    // Closed before the folder work, which needs no connection.
    db.close();
    layOutFolder(folder, server);
    return result;
}

// Validates the file before connecting, and refuses any non-empty server, ours included, so that
// data are never mixed. Each table is checked three ways: rows read, rows on the server and
// Count(*) in the file must all agree. The result lists the tables in the order of
// Schema::mainTables().
std::vector<std::pair<QString, int>> migrateToServer(const QString& folder, const ServerAddress& server)
{
    const QString path = folder + QStringLiteral("/Ulmec.mdb");
    if (!QFileInfo::exists(path))
        throw ServerSetupError{QStringLiteral("No hay base de datos en %1 para llevar al servidor").arg(folder)};
    Database file;
    Database db;
    std::vector<std::pair<QString, int>> counts;
    try {
        file.open(path, Database::Mode::ReadOnly);
        requireSound(file);
    } catch (const DbError& error) {
        throw ServerSetupError{error.description()};
    }
    connect(db, server);
    if (!isEmpty(db))
        throw ServerSetupError{Schema::holdsMainSchema(db)
                                   ? QStringLiteral("La base de datos %1 del servidor ya tiene datos de Cartavarra: "
                                                    "no se mezclan. Indique una base de datos vacía.")
                                         .arg(server.displayName())
                                   : otherProgramText(server)};
    try {
        Transaction transaction(db);
        Schema::createMainWithin(db);
        for (const TableDef& table : Schema::mainTables()) {
            if (table.name == u"ValidaMarca")
                continue; // each session's scratch, rebuilt when a site is chosen
            const int copied = copyTable(file, db, table);
            const int onServer = db.scalar(QStringLiteral("Select Count(*) From %1").arg(table.name)).toInt();
            const int inFile = file.scalar(QStringLiteral("Select Count(*) From %1").arg(table.name)).toInt();
            // This ServerSetupError is not a DbError, so it passes the catch below unchanged and
            // leaves before the commit.
            if (copied != inFile || onServer != inFile)
                throw ServerSetupError{QStringLiteral("La tabla %1 no llegó completa al servidor (%2 filas de %3); "
                                                      "no se copió nada.")
                                           .arg(table.name)
                                           .arg(onServer)
                                           .arg(inFile)};
            // Records the server's count, which the check has just shown equals the file's.
            counts.emplace_back(table.name, onServer);
        }
        transaction.commit();
    } catch (const DbError& error) {
        throw ServerSetupError{QStringLiteral("No se copió nada al servidor: ") + error.description()};
    }
    db.close();
    file.close();
    layOutFolder(folder, server);
    return counts;
}

} // namespace cv
