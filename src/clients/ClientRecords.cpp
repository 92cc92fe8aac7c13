/*
 * Maps client rows of table Empresas to and from plain structs through bound Database queries and
 * Statement builders. Reads select every column under a Where condition and keep the first row.
 * Insert, update and remove each build one Statement, and one helper adds the shared columns, so
 * both writes cover the same fields. The starting site counter comes from the identification
 * number by text arithmetic alone, with no database access.
 */
#include "clients/ClientRecords.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QSqlRecord>

namespace cv {

namespace {
const QString Table = QStringLiteral("Empresas");

// Adds the columns an insert and an update share, in the given mode. A flag is added only when its
// optional holds a value, stored as 1 or 0, so an update leaves the other flag's column untouched.
void addCommonFields(Statement& statement, const ClientFields& f, StatementMode mode)
{
    statement.addField(QStringLiteral("Nombre"), f.name, FieldKind::Text, mode);
    // The form writes the client code as the identification number.
    statement.addField(QStringLiteral("NumeroT"), f.code, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Telefono"), f.phone, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Fax"), f.fax, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Direccion"), f.address, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Email"), f.email, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Ciudad"), f.cityCode, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Comentario"), f.comment, FieldKind::Text, mode);
    if (f.nit)
        statement.addField(QStringLiteral("Nit"), *f.nit ? 1 : 0, FieldKind::Number, mode);
    if (f.cc)
        statement.addField(QStringLiteral("Cc"), *f.cc ? 1 : 0, FieldKind::Number, mode);
    // Never given a value: left out of an insert, emptied by an update.
    statement.addField(QStringLiteral("Usuario"), QString(), FieldKind::Text, mode);
}
} // namespace

std::optional<ClientRow> ClientRecords::read(const Where& condition) const
{
    // The condition's SQL text is appended to the select and its values are bound. Only the first
    // matching row is read, so with duplicates the database's row order decides.
    QSqlQuery query = m_db.exec(QStringLiteral("Select * From Empresas") + condition.sql(), condition.values());
    if (!query.next())
        return std::nullopt;
    const auto text = [&](const char* column) { return query.value(QString::fromLatin1(column)).toString(); };
    // A flag is any non-zero number; a null or non-numeric value converts to 0 and reads as false.
    const auto flag = [&](const char* column) { return query.value(QString::fromLatin1(column)).toDouble() != 0; };
    ClientRow row;
    row.code = text("Codigo");
    row.name = text("Nombre");
    row.number = text("NumeroT");
    row.phone = text("Telefono");
    row.fax = text("Fax");
    row.address = text("Direccion");
    row.email = text("Email");
    row.cityCode = text("Ciudad");
    row.nit = flag("Nit");
    row.cc = flag("Cc");
    row.comment = text("Comentario");
    return row;
}

std::optional<ClientRow> ClientRecords::byCode(const QString& code) const
{
    return read(Where().eq(QStringLiteral("Codigo"), code));
}

std::optional<ClientRow> ClientRecords::byName(const QString& name) const
{
    return read(Where().eq(QStringLiteral("Nombre"), name));
}

ClientRecords::CodesAndNames ClientRecords::codesAndNames(const Where& condition) const
{
    CodesAndNames out;
    QSqlQuery query = m_db.exec(QStringLiteral("Select Codigo,Nombre From Empresas") + condition.sql(), condition.values());
    // Nulls are filtered from codes and names separately, so the two lists can differ in length
    // and their positions need not line up.
    while (query.next()) {
        if (!query.value(0).isNull())
            out.codes << query.value(0).toString();
        if (!query.value(1).isNull())
            out.names << query.value(1).toString();
    }
    return out;
}

// The code and the counter are written only here; update never touches them.
void ClientRecords::insert(const ClientFields& fields, qint64 counter) const
{
    Statement statement;
    statement.addField(QStringLiteral("Codigo"), fields.code, FieldKind::Text, StatementMode::Insert);
    addCommonFields(statement, fields, StatementMode::Insert);
    statement.addField(QStringLiteral("Consecutivo"), counter, FieldKind::Number, StatementMode::Insert);
    statement.execute(m_db, Table, StatementMode::Insert);
}

void ClientRecords::update(const ClientFields& fields) const
{
    Statement statement;
    // The row is found by its code, so an update cannot change the code itself.
    statement.where().eq(QStringLiteral("Codigo"), fields.code);
    addCommonFields(statement, fields, StatementMode::Update);
    statement.execute(m_db, Table, StatementMode::Update);
}

void ClientRecords::remove(const QString& code) const
{
    // An empty Statement is enough, since a delete needs only the table and the condition.
    Statement().execute(m_db, Table, StatementMode::Delete, Where().eq(QStringLiteral("Codigo"), code));
}

qint64 ClientRecords::startingCounter(const QString& identificationNumber)
{
    // At most ten characters plus a trailing 1, then trimmed. "900123456" gives "9001234561" and
    // 9001234561; an empty number gives "1" and 1; "12-34" gives "12-341" and stops at the dash
    // with 12.
    const QString text = (identificationNumber.left(10) + u'1').trimmed();
    qint64 value = 0;
    // The loop stops at the first non-digit; eleven digits at most always fit in a qint64.
    for (const QChar c : text) {
        if (!c.isDigit() || c.digitValue() < 0)
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

} // namespace cv
