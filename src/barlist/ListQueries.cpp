/*
 * Runs the header's lookups and the list deletes against the main database, each as one
 * parameterised statement. Lookups of names go through column(), which gathers the first column of
 * every row. Single values come from scalar, and an invalid QVariant becomes nullopt. Keyed reads
 * build a Where from a ListKey or ElementKey, append its sql to the statement and pass its values
 * in the same order, so placeholders and values line up. The two deletes run inside a Transaction
 * and commit only after every statement has run.
 */
#include "barlist/ListQueries.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace cv::ListQueries {

namespace {
// Reads the query to its end and drops null values instead of turning them into empty strings, so
// the list can hold fewer entries than the query had rows.
QStringList column(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        if (!query.value(0).isNull())
            values << query.value(0).toString();
    return values;
}
} // namespace

QStringList clientNames(const Database& db)
{
    return column(db.exec(QStringLiteral("Select Nombre From Empresas Where Nombre Is Not Null")));
}

std::optional<QString> clientCode(const Database& db, const QString& name)
{
    const QVariant code = db.scalar(QStringLiteral("Select Codigo From Empresas Where Nombre = ?"), {name});
    return code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt;
}

std::optional<QString> clientName(const Database& db, const QString& code)
{
    const QVariant name = db.scalar(QStringLiteral("Select Nombre From Empresas Where Codigo = ?"), {code});
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

QStringList siteNames(const Database& db, const QString& clientCode)
{
    return column(db.exec(QStringLiteral("Select Nombre From Obras Where Empresa = ?"), {clientCode}));
}

std::optional<SiteInfo> site(const Database& db, const QString& clientCode, const QString& siteName)
{
    QSqlQuery q = db.exec(QStringLiteral("Select Codigo,Frentes,Marca,Centimetros From Obras Where Nombre = ? And Empresa = ?"),
                          {siteName, clientCode});
    if (!q.next())
        return std::nullopt;
    SiteInfo info;
    info.code = q.value(0).toString();
    // Frentes and Marca count as set only when they hold exactly 1; any other value, a null
    // included, reads as false.
    info.sectors = q.value(1).toInt() == 1;
    info.companyMarks = q.value(2).toInt() == 1;
    // Metres needs company marks and a stored Centimetros of 0. For example, Marca 1 with
    // Centimetros 0 gives true, while Marca 0 with Centimetros 0 gives false, and so does a null
    // Centimetros.
    info.metres = info.companyMarks && !q.value(3).isNull() && q.value(3).toInt() == 0;
    return info;
}

QStringList sectors(const Database& db, const QString& clientCode, const QString& siteCode)
{
    // Sectors come from the list headers in Lista, and the Group By lists each one once.
    return column(db.exec(QStringLiteral("Select Frente From Lista Where Cliente = ? And Obra = ? Group By Cliente,Obra,Frente"),
                          {clientCode, siteCode}));
}

QStringList lists(const Database& db, const QString& clientCode, const QString& siteCode, const QString& sector)
{
    // Lists are read from the ListaD rows, not from the headers, so a header whose rows are all
    // gone is not offered.
    return column(db.exec(QStringLiteral("Select Lista From ListaD Where Cliente = ? And Obra = ? And Frente = ? "
                                         "Group By Cliente,Obra,Frente,Lista"),
                          {clientCode, siteCode, sector}));
}

QStringList savedElements(const Database& db, const ListKey& key)
{
    const Where where = key.where();
    QSqlQuery q = db.exec(QStringLiteral("Select Elemento,Numero From ListaD") + where.sql()
                              + QStringLiteral(" Group By Cliente,Obra,Frente,Lista,Elemento,Numero"),
                          where.values());
    QStringList entries;
    // The name is trimmed and joined to the number by two blanks; for example, "VIGA " and "3"
    // give "VIGA  3".
    while (q.next())
        entries << q.value(0).toString().trimmed() + QStringLiteral("  ") + q.value(1).toString();
    return entries;
}

std::optional<double> listWeight(const Database& db, const ListKey& key)
{
    const Where where = key.where();
    // Because of the Group By, a list without rows forms no group at all, rather than a group
    // whose sum is zero.
    const QVariant sum = db.scalar(QStringLiteral("Select Sum(PesoT) From ListaD") + where.sql()
                                       + QStringLiteral(" Group By Cliente,Obra,Frente,Lista"),
                                   where.values());
    return sum.isValid() ? std::optional<double>(sum.toDouble()) : std::nullopt;
}

QStringList plans(const Database& db, const ListKey& key, const QString& element, const QString& number,
                  const QString& kind)
{
    // The Where is not const because the element, number and kind are chained onto the list's
    // conditions; the kind narrows the plans to one row kind.
    Where where = key.where();
    where.eq(QStringLiteral("Elemento"), element).eq(QStringLiteral("Numero"), number).eq(QStringLiteral("Tipo"), kind);
    return column(db.exec(QStringLiteral("Select Plano From ListaD") + where.sql()
                              + QStringLiteral(" Group By Cliente,Obra,Frente,Lista,Elemento,Numero,Plano"),
                          where.values()));
}

QStringList elementNames(const Database& db)
{
    return column(db.exec(QStringLiteral("Select Nombre From Elementos")));
}

int renamePlan(const Database& db, const ElementKey& element, const QString& newPlan)
{
    const Where where = element.where();
    // The new plan goes first because its placeholder in Set comes before those of the Where.
    QVariantList values{newPlan};
    values << where.values();
    QSqlQuery q = db.exec(QStringLiteral("Update ListaD Set Plano=?") + where.sql(), values);
    // Zero when no row of the element matches.
    return q.numRowsAffected();
}

void deleteElement(const Database& db, const ElementKey& element)
{
    Transaction transaction(db);
    Statement statement;
    statement.execute(db, QStringLiteral("ListaD"), StatementMode::Delete, element.where());
    // The header goes with the list's last rows; while other elements (or
    // other plans of this one) remain, it stays with them.
    const Where list = element.list.where();
    if (!db.exists(QStringLiteral("Select 1 From ListaD") + list.sql(), list.values()))
        statement.execute(db, QStringLiteral("Lista"), StatementMode::Delete, list);
    transaction.commit();
}

void deleteList(const Database& db, const ListKey& key)
{
    Transaction transaction(db);
    Statement statement;
    // Both deletes use the same key, so they remove the header and the rows of exactly one list.
    statement.execute(db, QStringLiteral("Lista"), StatementMode::Delete, key.where());
    statement.execute(db, QStringLiteral("ListaD"), StatementMode::Delete, key.where());
    transaction.commit();
}

std::optional<double> diameterWeight(const Database& db, const QString& diameter)
{
    const QVariant weight = db.scalar(QStringLiteral("Select PesoU From Diametro Where Codigo = ?"), {diameter});
    // A code whose PesoU is null counts as absent, the same as a code the catalogue lacks.
    return weight.isValid() && !weight.isNull() ? std::optional<double>(weight.toDouble()) : std::nullopt;
}

} // namespace cv::ListQueries
