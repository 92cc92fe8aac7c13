/*
 * Brings one bar list from a source database into the main database. The whole merge runs as one
 * transaction in `mergeInTransaction`. The steps are: resolve the client, resolve or re-code the
 * site, pick the list, refuse it as a duplicate, then write the header, the rows and optionally
 * the meshes and shapes, and finally recalculate the weights before committing. `merge` wraps this
 * call. It turns a `Refusal` or a `DbError` into an outcome whose `problem` names the source, and
 * it shows the summary or the duplicate message only when the options ask for it. The helpers
 * `insertRow` and `existsIn` build every statement with bound values, using the exchange schema
 * and exchange rules.
 */
#include "exchange/ListMerge.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "exchange/ExchangeRules.h"
#include "barlist/ListWeights.h"
#include "exchange/SourceDatabase.h"
#include "forms/Dialogs.h"

#include <QHash>
#include <QSqlQuery>

namespace cv {

namespace {

// A source that cannot be merged; the merge's transaction rolls back.
struct Refusal {
    // This is thrown from anywhere in `mergeInTransaction`. The text names the file and becomes
    // `MergeOutcome::problem`.
    QString text;
};

// These tables are the minimum the merge reads. They are checked before the transaction opens, so
// a file that is not a database of this kind is refused with its name instead of failing on a
// query.
const QStringList RequiredTables = {QStringLiteral("Empresas"), QStringLiteral("Obras"), QStringLiteral("Lista"),
                                    QStringLiteral("ListaD")};

// A null value becomes an empty string, which the `isEmpty` checks below treat as "not found".
QString trimmedText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Writes one source row into a main table by the exchange rules,
// with some columns given their own value (the re-coded site, for one).
void insertRow(const Database& db, const QString& table, const SourceRow* row, const QHash<QString, QVariant>& given,
               const QDate& today)
{
    // Every column comes from the exchange table definition. A `given` value takes priority over
    // the source row. When `row` is null, each column that is not given passes a null `QVariant`
    // to `exchangeValue`.
    const TableDef* def = Schema::exchangeTable(table);
    const TableRules rules = exchangeRules(table, true);
    QStringList columns, marks;
    QVariantList values;
    for (const ColumnDef& column : def->columns) {
        columns << column.name;
        marks << QStringLiteral("?");
        const QVariant source = given.contains(column.name) ? given.value(column.name)
                                : row                       ? row->value(column.name)
                                                            : QVariant();
        values << exchangeValue(rules, column, source, today);
    }
    db.exec(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, columns.join(u','), marks.join(u',')), values);
}

// The columns and values must be given in the same order. For example, `{"Empresa","Codigo"}`
// produces "Select 1 From Obras Where Empresa=? And Codigo=?".
bool existsIn(const Database& db, const QString& table, const QStringList& columns, const QVariantList& values)
{
    QStringList conditions;
    for (const QString& column : columns)
        conditions << column + QStringLiteral("=?");
    return db.exists(QStringLiteral("Select 1 From %1 Where %2").arg(table, conditions.join(QStringLiteral(" And "))), values);
}

} // namespace

ListMerge::ListMerge(const Database& mainDb, QStringList lengthItemCodes, Dialogs& dialogs, std::function<QDate()> today)
    : m_db(mainDb), m_lengthItemCodes(std::move(lengthItemCodes)), m_dialogs(dialogs), m_today(std::move(today))
{
}

MergeOutcome ListMerge::merge(const SourceDatabase& source, const QString& sourceName, const MergeOptions& options)
{
    MergeOutcome outcome;
    // Both failure kinds return before the report step, so a refused source never shows a summary
    // here. The result stays at its default, `Refused`, and only `problem` is set.
    try {
        Hourglass hourglass(m_dialogs);
        outcome = mergeInTransaction(source, sourceName, options);
    } catch (const Refusal& refusal) {
        outcome = MergeOutcome{};
        outcome.problem = refusal.text;
        return outcome;
    } catch (const DbError& error) {
        outcome = MergeOutcome{};
        outcome.problem = QStringLiteral("No se pudo importar %1: %2").arg(sourceName, error.description());
        return outcome;
    }
    // The summary is shown only for a merge that actually wrote something. An empty summary shows
    // nothing.
    if (options.report) {
        if (outcome.result == MergeResult::Duplicate)
            m_dialogs.message(duplicateText(), Icon::Error, Buttons::Ok);
        else if (outcome.result == MergeResult::Merged && !outcome.summary.isEmpty())
            m_dialogs.message(outcome.summary, Icon::None, Buttons::Ok);
    }
    return outcome;
}

MergeOutcome ListMerge::mergeInTransaction(const SourceDatabase& source, const QString& name, const MergeOptions& options)
{
    for (const QString& table : RequiredTables)
        if (!source.hasTable(table))
            throw Refusal{QStringLiteral("Al archivo %1 le falta la tabla %2; no es un archivo de Cartavarra").arg(name, table)};
    // The date is read once, so every row written by one merge gets the same date.
    const QDate today = m_today();
    MergeOutcome outcome;
    Transaction transaction(m_db);

    // 1. The client: the given one, else the first of the file (or, in a file
    // without client rows, the client of its first list).
    QString client;
    std::optional<SourceRow> clientRow;
    // With a given list, the client row is looked up by its code and may be absent. The code is
    // then checked against the main database below.
    if (options.given) {
        client = options.given->client;
        clientRow = source.first(QStringLiteral("Empresas"), {{QStringLiteral("Codigo"), client}});
    } else {
        clientRow = source.first(QStringLiteral("Empresas"));
        if (clientRow)
            client = trimmedText(clientRow->value(QStringLiteral("Codigo")));
        else if (auto header = source.first(QStringLiteral("Lista")))
            client = header->text(QStringLiteral("Cliente"));
        else if (auto line = source.first(QStringLiteral("ListaD")))
            client = line->text(QStringLiteral("Cliente"));
    }
    if (client.isEmpty())
        throw Refusal{QStringLiteral("El archivo %1 no trae ninguna Cartavarra").arg(name)};
    // The code treats an invalid value as meaning the main database has no such client.
    const QVariant mainClientName = m_db.scalar(QStringLiteral("Select Nombre From Empresas Where Codigo=?"), {client});
    const bool clientKnown = mainClientName.isValid();
    // The name from the file is preferred. The main database's name is used only when the file has
    // no client row.
    const QString clientName = clientRow ? clientRow->text(QStringLiteral("Nombre")) : mainClientName.toString();
    if (!clientKnown) {
        if (!clientRow)
            throw Refusal{QStringLiteral("El archivo %1 trae una Cartavarra del cliente %2 sin los datos de ese cliente, "
                                         "y el cliente no existe aquí")
                              .arg(name, client)};
        outcome.summary = QStringLiteral("El cliente es: ") + clientName;
        // A new client can only come from the file's own row. A code with no data behind it was
        // refused just above.
        insertRow(m_db, QStringLiteral("Empresas"), &*clientRow, {}, today);
        outcome.newClientName = clientName;
    } else {
        outcome.summary = QStringLiteral("El cliente es: ") + clientName + QStringLiteral(" y ya estaba Creado, ");
    }

    // 2. The site: the given one, else the client's first site of the file
    // (or the site of the client's first list).
    QString sourceSite;
    std::optional<SourceRow> siteRow;
    if (options.given) {
        sourceSite = options.given->site;
        siteRow = source.first(QStringLiteral("Obras"), {{QStringLiteral("Empresa"), client}, {QStringLiteral("Codigo"), sourceSite}});
    } else {
        siteRow = source.first(QStringLiteral("Obras"), {{QStringLiteral("Empresa"), client}});
        if (siteRow)
            sourceSite = trimmedText(siteRow->value(QStringLiteral("Codigo")));
        else if (auto header = source.first(QStringLiteral("Lista"), {{QStringLiteral("Cliente"), client}}))
            sourceSite = header->text(QStringLiteral("Obra"));
        else if (auto line = source.first(QStringLiteral("ListaD"), {{QStringLiteral("Cliente"), client}}))
            sourceSite = line->text(QStringLiteral("Obra"));
    }
    if (sourceSite.isEmpty())
        throw Refusal{QStringLiteral("El archivo %1 no trae ninguna Cartavarra del cliente %2").arg(name, clientName)};
    // From here on, `site` is the code in the main database and may change through re-coding.
    // `sourceSite` keeps the file's code, and every later read of the source filters on it.
    QString site = sourceSite;
    const QVariant mainSiteName =
        m_db.scalar(QStringLiteral("Select Nombre From Obras Where Empresa=? And Codigo=?"), {client, site});
    const QString siteName = siteRow ? siteRow->text(QStringLiteral("Nombre")) : mainSiteName.toString();
    // Contacts are read under the file's site code and written under `code`. A contact whose
    // `Codigo` is already stored for the client and that code is skipped.
    auto copySite = [&](const QString& code) {
        insertRow(m_db, QStringLiteral("Obras"), &*siteRow, {{QStringLiteral("Codigo"), code}}, today);
        if (!source.hasTable(QStringLiteral("ContactosObras")))
            return;
        for (const SourceRow& contact : source.rows(QStringLiteral("ContactosObras"),
                                                    {{QStringLiteral("Empresa"), client}, {QStringLiteral("Obra"), sourceSite}})) {
            if (existsIn(m_db, QStringLiteral("ContactosObras"), {QStringLiteral("Empresa"), QStringLiteral("Obra"), QStringLiteral("Codigo")},
                         {client, code, contact.value(QStringLiteral("Codigo"))}))
                continue;
            insertRow(m_db, QStringLiteral("ContactosObras"), &contact, {{QStringLiteral("Obra"), code}}, today);
        }
    };
    // There are four cases. The site may be new. It may be known under the same name, or with no
    // file row to compare. It may be known under another code with the same name. Otherwise its
    // code clashes with a different site and it is re-coded.
    if (!mainSiteName.isValid()) {
        if (!siteRow)
            throw Refusal{QStringLiteral("El archivo %1 trae una Cartavarra de la obra %2 sin los datos de esa obra, "
                                         "y la obra no existe aquí")
                              .arg(name, sourceSite)};
        outcome.summary += QStringLiteral(" La Obra es: ") + siteName;
        copySite(site);
    } else if (!siteRow || mainSiteName.toString() == siteName) {
        outcome.summary += QStringLiteral(" La Obra es: ") + siteName + QStringLiteral(" y ya estaba Creada, ");
    } else if (const QVariant named = m_db.scalar(QStringLiteral("Select Codigo From Obras Where Empresa=? And Nombre=? Order By rowid"),
                                                  {client, siteName});
               named.isValid()) {
        // The site came before and was re-coded then: the same site again,
        // so a list imported twice is found as the duplicate it is.
        site = named.toString();
        outcome.summary += QStringLiteral(" La Obra es: ") + siteName + QStringLiteral(" y ya estaba Creada, ");
    } else {
        // 3. Site re-coding: the code is taken by another site of the client.
        m_dialogs.message(siteClashText(), Icon::Error, Buttons::Ok);
        // For example, if `Consecutivo` is 7 and codes 8 and 9 are taken, the loop stops at 10.
        // Then 10 is stored back as the client's counter and becomes the site code.
        qint64 next = m_db.scalar(QStringLiteral("Select Consecutivo From Empresas Where Codigo=?"), {client}).toLongLong() + 1;
        // The counter can lag behind codes given out elsewhere: the new code
        // must be free, or the list would land in someone else's site.
        while (existsIn(m_db, QStringLiteral("Obras"), {QStringLiteral("Empresa"), QStringLiteral("Codigo")},
                        {client, QString::number(next)}))
            ++next;
        m_db.exec(QStringLiteral("Update Empresas Set Consecutivo=? Where Codigo=?"), {next, client});
        site = QString::number(next);
        outcome.siteRecoded = true;
        outcome.summary += QStringLiteral(" La Obra es: ") + siteName;
        // Reaching this branch means `siteRow` is present, because an absent row was handled
        // above. `copySite` therefore dereferences a real row.
        copySite(site);
    }

    // 4. The list: the given one, else the site's first header, else (a list
    // without header) the first list of the site's rows.
    SourceFilter siteFilter{{QStringLiteral("Cliente"), client}, {QStringLiteral("Obra"), sourceSite}};
    if (options.given)
        siteFilter.emplace_back(QStringLiteral("Lista"), options.given->list);
    QString list, sector;
    const std::optional<SourceRow> header = source.first(QStringLiteral("Lista"), siteFilter);
    if (header) {
        list = header->text(QStringLiteral("Lista"));
        sector = header->text(QStringLiteral("Frente"));
    } else {
        // Each entry follows the column order asked for here, so index 2 is the sector and index 3
        // is the list.
        const std::vector<QStringList> lists = source.distinct(
            QStringLiteral("ListaD"), {QStringLiteral("Cliente"), QStringLiteral("Obra"), QStringLiteral("Frente"), QStringLiteral("Lista")},
            siteFilter);
        if (lists.empty())
            throw Refusal{QStringLiteral("El archivo %1 no trae ninguna Cartavarra de la obra %2").arg(name, siteName)};
        sector = lists.front()[2];
        list = lists.front()[3];
    }
    // The key carries the main site code, after any re-coding, so it says where the list now is.
    outcome.key = ListKey{client, site, sector, list};

    // 5. A list of that name in the site (any sector) is a duplicate.
    const QVariantList target{client, site, list};
    // The sector is left out of the check, so the same list name in another sector of the site is
    // still a duplicate.
    if (existsIn(m_db, QStringLiteral("Lista"), {QStringLiteral("Cliente"), QStringLiteral("Obra"), QStringLiteral("Lista")}, target)
        || existsIn(m_db, QStringLiteral("ListaD"), {QStringLiteral("Cliente"), QStringLiteral("Obra"), QStringLiteral("Lista")}, target)) {
        outcome.result = MergeResult::Duplicate;
        // A client inserted earlier in this merge is undone along with everything else, so it is
        // not reported as created.
        outcome.newClientName.clear();
        return outcome; // rolled back: a duplicate changes nothing
    }

    // 6. The header, or a bare one.
    outcome.summary += QStringLiteral(" La Cartavarra se llama: ") + list;
    // These values override the source's client and site on every row written, so header and rows
    // land under the re-coded site.
    const QHash<QString, QVariant> here{{QStringLiteral("Cliente"), client}, {QStringLiteral("Obra"), site}};
    if (header) {
        insertRow(m_db, QStringLiteral("Lista"), &*header, here, today);
    } else {
        // A list that exists only as rows gets a header with only its key columns.
        m_db.exec(QStringLiteral("Insert Into Lista (Cliente,Obra,Frente,Lista) Values (?,?,?,?)"), {client, site, sector, list});
    }

    // 7. Every row of the list, of every sector.
    const SourceFilter listFilter{{QStringLiteral("Cliente"), client}, {QStringLiteral("Obra"), sourceSite}, {QStringLiteral("Lista"), list}};
    for (const SourceRow& row : source.rows(QStringLiteral("ListaD"), listFilter))
        insertRow(m_db, QStringLiteral("ListaD"), &row, here, today);

    // 8. Special meshes and the client's shapes (single file only); each
    // table only when the file has it, each row only when it is not here yet.
    if (options.meshesAndShapes) {
        if (source.hasTable(QStringLiteral("DigitaMallas"))) {
            // Only the first mesh header of the list is taken.
            if (auto mesh = source.first(QStringLiteral("DigitaMallas"), listFilter)) {
                if (!existsIn(m_db, QStringLiteral("DigitaMallas"),
                              {QStringLiteral("Cliente"), QStringLiteral("Obra"), QStringLiteral("Frente"), QStringLiteral("Lista")},
                              {client, site, mesh->value(QStringLiteral("Frente")), list}))
                    insertRow(m_db, QStringLiteral("DigitaMallas"), &*mesh, here, today);
            }
        }
        if (source.hasTable(QStringLiteral("DigitaDMallas"))) {
            for (const SourceRow& line : source.rows(QStringLiteral("DigitaDMallas"), listFilter)) {
                if (existsIn(m_db, QStringLiteral("DigitaDMallas"),
                             {QStringLiteral("Cliente"), QStringLiteral("Obra"), QStringLiteral("Frente"), QStringLiteral("Lista"),
                              QStringLiteral("Numero"), QStringLiteral("Fila")},
                             {client, site, line.value(QStringLiteral("Frente")), list, line.value(QStringLiteral("Numero")),
                              line.value(QStringLiteral("Fila"))}))
                    continue;
                insertRow(m_db, QStringLiteral("DigitaDMallas"), &line, here, today);
            }
        }
        if (source.hasTable(QStringLiteral("FigurasP"))) {
            // Shapes are selected by client alone, not by list, so every shape of the client in
            // the file is offered.
            for (const SourceRow& shape : source.rows(QStringLiteral("FigurasP"), {{QStringLiteral("Empresa"), client}})) {
                if (existsIn(m_db, QStringLiteral("FigurasP"), {QStringLiteral("Empresa"), QStringLiteral("Codigo"), QStringLiteral("Fila")},
                             {client, shape.value(QStringLiteral("Codigo")), shape.value(QStringLiteral("Fila"))}))
                    continue;
                insertRow(m_db, QStringLiteral("FigurasP"), &shape, {}, today);
            }
        }
    }

    // The weights by the local catalogue, with the list, in one unit.
    recalculateListWeights(m_db, m_lengthItemCodes, client, site, list);
    transaction.commit();
    outcome.result = MergeResult::Merged;
    return outcome;
}

} // namespace cv
