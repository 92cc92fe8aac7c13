/*
 * Reads and writes building sites and their contacts while keeping each client's site counter in
 * step. A new code comes from nextCode, which takes the highest of the counter, the site codes and
 * the bar lists' site codes, plus one. holdCounter makes that draw one user at a time until
 * commit, and setCounter records the issued code. save, create and remove each open one
 * Transaction and commit only after every statement has run; replaceContacts writes inside the
 * caller's.
 */
#include "clients/SiteRecords.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/WriteLock.h"
#include "data/ValueText.h"

#include <algorithm>

namespace cv {

const QString SiteRecords::Centimetres = QStringLiteral("Centimetros");
const QString SiteRecords::Metres = QStringLiteral("Metros");

namespace {
const QString Sites = QStringLiteral("Obras");
const QString Contacts = QStringLiteral("ContactosObras");
// Stored and compared as text in Tipo; replaceContacts touches only contacts of this type, so the
// site's other contact types stay.
const QString SiteContactType = QStringLiteral("2");
} // namespace

bool SiteContact::blank() const
{
    // Whitespace-only fields count as empty; replaceContacts skips such contacts instead of
    // storing them.
    return name.trimmed().isEmpty() && position.trimmed().isEmpty() && phone.trimmed().isEmpty()
        && email.trimmed().isEmpty();
}

QString SiteRecords::nextCode(const QString& client) const
{
    // A null counter converts to 0, and Max over no rows is null, so a new client whose counter is
    // null and who has no sites or lists gets code "1".
    const double counter = m_db.scalar(QStringLiteral("Select Consecutivo From Empresas Where Codigo=?"), {client}).toDouble();
    // Codes already in use by the client's sites, or by bar lists whose site
    // row is gone, must never be handed out again.
    const double usedBySites = m_db.scalar(QStringLiteral("Select Max(Cast(Codigo As Integer)) From Obras Where Empresa=?"),
                                           {client}).toDouble();
    const double usedByLists = m_db.scalar(QStringLiteral("Select Max(Cast(Obra As Integer)) From Lista Where Cliente=?"),
                                           {client}).toDouble();
    // Example: counter 7, highest site code 9, highest list site code 12 gives 13.
    return numberText(std::max({counter, usedBySites, usedByLists}) + 1);
}

void SiteRecords::holdCounter(const QString& client) const
{
    // Two users adding a site to one client at once must not draw one code.
    holdUntilCommit(m_db, QStringLiteral("site-counter") + QChar(0x1F) + client);
}

void SiteRecords::setCounter(const QString& client, const QString& code) const
{
    Statement statement;
    statement.where().eq(QStringLiteral("Codigo"), client);
    // The code text is written as a number into Consecutivo.
    statement.addField(QStringLiteral("Consecutivo"), code, FieldKind::Number, StatementMode::Update);
    statement.execute(m_db, QStringLiteral("Empresas"), StatementMode::Update);
}

std::optional<SiteRow> SiteRecords::read(const QString& client, const QString& field, const QString& value) const
{
    const Where condition = Where().eq(QStringLiteral("Empresa"), client).eq(field, value);
    QSqlQuery query = m_db.exec(QStringLiteral("Select * From Obras") + condition.sql(), condition.values());
    // Only the first matching row is read; with duplicate names byName returns whichever row the
    // query yields first, since there is no Order By.
    if (!query.next())
        return std::nullopt;
    // Columns are read by name; a null column reads as an empty text.
    const auto text = [&](const char* column) { return query.value(QString::fromLatin1(column)).toString(); };
    SiteRow row;
    row.client = text("Empresa");
    row.code = text("Codigo");
    row.name = text("Nombre");
    row.address = text("Direccion");
    row.city = text("Ciudad");
    row.department = text("Departamento");
    row.owner = text("Propietario");
    // The client form's save stores the vehicle type in Propietario and the unit in ContratistaO,
    // so owner and contractor hold those texts for its sites.
    row.contractor = text("ContratistaO");
    return row;
}

std::optional<SiteRow> SiteRecords::byCode(const QString& client, const QString& code) const
{
    return read(client, QStringLiteral("Codigo"), code);
}

std::optional<SiteRow> SiteRecords::byName(const QString& client, const QString& name) const
{
    return read(client, QStringLiteral("Nombre"), name);
}

QStringList SiteRecords::names(const QString& client) const
{
    QStringList names;
    QSqlQuery query = m_db.exec(QStringLiteral("Select Nombre From Obras Where Empresa=?"), {client});
    while (query.next())
        if (!query.value(0).isNull())
            names << query.value(0).toString();
    return names;
}

QList<SiteContact> SiteRecords::contacts(const QString& client, const QString& code) const
{
    // Codes are texts; ordering them as numbers keeps contact 10 after 9.
    QSqlQuery query = m_db.exec(QStringLiteral("Select Nombre,Cargo,Telefono,Email From ContactosObras "
                                               "Where Empresa=? And Obra=? And Tipo=? "
                                               "Order By Tipo, Cast(Codigo As Integer), Codigo"),
                                {client, code, SiteContactType});
    QList<SiteContact> contacts;
    while (query.next())
        contacts << SiteContact{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                query.value(3).toString()};
    return contacts;
}

void SiteRecords::replaceContacts(const QString& client, const QString& code, const QList<SiteContact>& contacts) const
{
    Statement().execute(m_db, Contacts, StatementMode::Delete,
                        Where().eq(QStringLiteral("Empresa"), client).eq(QStringLiteral("Obra"), code)
                            .eq(QStringLiteral("Tipo"), SiteContactType));
    // Numbering restarts at 1 and counts only the non-blank contacts: [A, blank, B] is stored as
    // codes "1" and "2".
    int number = 0;
    for (const SiteContact& contact : contacts) {
        if (contact.blank())
            continue;
        Statement statement;
        const auto add = [&](const char* field, const QString& value) {
            statement.addField(QString::fromLatin1(field), value, FieldKind::Text, StatementMode::Insert);
        };
        add("Empresa", client);
        add("Obra", code);
        add("Codigo", QString::number(++number));
        add("Tipo", SiteContactType);
        add("Nombre", contact.name);
        add("Cargo", contact.position);
        add("Telefono", contact.phone);
        add("Email", contact.email);
        statement.execute(m_db, Contacts, StatementMode::Insert);
    }
}

SiteRecords::Saved SiteRecords::save(const SiteFields& fields, const QList<SiteContact>& contacts, bool drawCode) const
{
    Transaction transaction(m_db);
    // With a given code and no draw, that code is used as it stands. If no row has it, the site is
    // inserted and the counter is set to that code.
    if (drawCode || fields.code.isEmpty())
        holdCounter(fields.client);
    Saved saved;
    saved.code = drawCode || fields.code.isEmpty() ? nextCode(fields.client) : fields.code;
    // The existence check runs after the draw, inside the transaction, so inserted reflects the
    // rows as of the held counter.
    saved.inserted = !byCode(fields.client, saved.code).has_value();

    const StatementMode mode = saved.inserted ? StatementMode::Insert : StatementMode::Update;
    Statement statement;
    if (saved.inserted) {
        statement.addField(QStringLiteral("Empresa"), fields.client, FieldKind::Text, mode);
        statement.addField(QStringLiteral("Codigo"), saved.code, FieldKind::Text, mode);
    } else {
        statement.where().eq(QStringLiteral("Empresa"), fields.client).eq(QStringLiteral("Codigo"), saved.code);
    }
    statement.addField(QStringLiteral("Nombre"), fields.name, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Direccion"), fields.address, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Ciudad"), fields.city, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Departamento"), fields.department, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Propietario"), fields.vehicleType, FieldKind::Text, mode);
    statement.addField(QStringLiteral("ContratistaO"), fields.unit, FieldKind::Text, mode);
    // The Centimetros flag is written only for the two known units: 1 for centimetres, 0 for
    // metres. Any other unit text leaves the column out of the statement.
    if (fields.unit == Centimetres || fields.unit == Metres)
        statement.addField(QStringLiteral("Centimetros"), fields.unit == Centimetres ? 1 : 0, FieldKind::Number, mode);
    statement.addField(QStringLiteral("Marca"), 1, FieldKind::Number, mode);
    statement.execute(m_db, Sites, mode);

    // Only an insert moves the counter; updating a stored site leaves it as it was.
    if (saved.inserted)
        setCounter(fields.client, saved.code);
    // Contacts are written on both insert and update, under the code just decided.
    replaceContacts(fields.client, saved.code, contacts);
    transaction.commit();
    return saved;
}

QString SiteRecords::create(const QString& client, const QString& name) const
{
    Transaction transaction(m_db);
    holdCounter(client);
    const QString code = nextCode(client);
    Statement statement;
    const StatementMode mode = StatementMode::Insert;
    statement.addField(QStringLiteral("Empresa"), client, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Codigo"), code, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Nombre"), name, FieldKind::Text, mode);
    statement.addField(QStringLiteral("Marca"), 1, FieldKind::Number, mode);
    // A site created here gets only name, mark flag and centimetres. Address, city and the rest
    // stay unset, and it has no contacts.
    statement.addField(QStringLiteral("Centimetros"), 1, FieldKind::Number, mode);
    statement.execute(m_db, Sites, mode);
    setCounter(client, code);
    transaction.commit();
    return code;
}

void SiteRecords::remove(const QString& client, const QString& code) const
{
    Transaction transaction(m_db);
    // Unlike replaceContacts, this deletes the site's contacts of every type. Bar lists in Lista
    // keep the code, and nextCode still counts it, so the code is not handed out again.
    Statement().execute(m_db, Sites, StatementMode::Delete,
                        Where().eq(QStringLiteral("Empresa"), client).eq(QStringLiteral("Codigo"), code));
    Statement().execute(m_db, Contacts, StatementMode::Delete,
                        Where().eq(QStringLiteral("Empresa"), client).eq(QStringLiteral("Obra"), code));
    transaction.commit();
}

} // namespace cv
