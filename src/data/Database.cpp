#include "data/Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

namespace cv {

namespace {
QAtomicInt connectionCounter;

// SQLite's error number travels as text in Qt; keep the primary code only.
QString errorNumber(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code.isEmpty() ? QString::number(static_cast<int>(error.type())) : code;
}
} // namespace

DbError DbError::from(const QSqlError& error, const QString& context)
{
    QString description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!error.driverText().isEmpty() && error.databaseText().isEmpty())
        description = error.driverText();
    if (!context.isEmpty())
        description = context + QStringLiteral(": ") + description;
    return DbError(description, errorNumber(error));
}

Database::~Database() { close(); }

void Database::open(const QString& path, Mode mode, bool create)
{
    close();
    const QFileInfo info(path);
    if (!create && !info.exists())
        throw DbError(QStringLiteral("No se encuentra el archivo de base de datos %1").arg(path), QStringLiteral("53"));
    if (info.exists() && info.isDir())
        throw DbError(QStringLiteral("%1 es una carpeta, no una base de datos").arg(path), QStringLiteral("75"));

    m_connectionName = QStringLiteral("cv-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    QStringList options{QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")};
    if (mode == Mode::ReadOnly)
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options.join(u';'));
    if (!db.open()) {
        const DbError error = DbError::from(db.lastError(), path);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        throw error;
    }
    m_path = path;
    // SQLite opens anything lazily; reading the schema tells a database from
    // some other file right away instead of at the first query.
    try {
        exec(QStringLiteral("select count(*) from sqlite_master"));
        if (mode == Mode::ReadWrite)
            exec(QStringLiteral("pragma foreign_keys = off"));
    } catch (const DbError& error) {
        close();
        throw DbError(QStringLiteral("El archivo %1 no es una base de datos válida (%2)").arg(path, error.description()),
                      error.number());
    }
}

void Database::close()
{
    if (m_connectionName.isEmpty())
        return;
    m_prepared.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_path.clear();
}

bool Database::isOpen() const
{
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& values) const
{
    if (!isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DbError::from(query.lastError());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw DbError::from(query.lastError());
    return query;
}

QSqlQuery& Database::prepared(const QString& sql) const
{
    if (!isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    auto found = m_prepared.find(sql);
    if (found != m_prepared.end())
        return *found;
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DbError::from(query.lastError());
    return *m_prepared.insert(sql, query);
}

namespace {
// Binds and runs a kept statement; what it read stays readable until finish().
void runPrepared(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        const DbError error = DbError::from(query.lastError());
        query.finish();
        throw error;
    }
}
} // namespace

QVariant Database::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = prepared(sql);
    runPrepared(query, values);
    const QVariant value = query.next() ? query.value(0) : QVariant();
    // A statement left open would hold its read lock until the next call.
    query.finish();
    return value;
}

bool Database::exists(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = prepared(sql);
    runPrepared(query, values);
    const bool found = query.next();
    query.finish();
    return found;
}

std::vector<QVariantList> Database::rows(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = prepared(sql);
    runPrepared(query, values);
    std::vector<QVariantList> result;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        result.push_back(std::move(row));
    }
    query.finish();
    return result;
}

int Database::run(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = prepared(sql);
    runPrepared(query, values);
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

QStringList Database::tables() const
{
    return handle().tables(QSql::Tables);
}

QStringList Database::columns(const QString& table) const
{
    QStringList names;
    const QSqlRecord record = handle().record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

Transaction::Transaction(const Database& db) : m_db(db.handle())
{
    if (!m_db.transaction())
        throw DbError::from(m_db.lastError(), QStringLiteral("No se pudo iniciar la transacción"));
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit())
        throw DbError::from(m_db.lastError(), QStringLiteral("No se pudo confirmar la transacción"));
    m_done = true;
}

} // namespace cv
