/*
 * Reads the city and department catalogue through the given Database, each function running one
 * bound query and turning its first row, or every row, into Qt values. Nothing is cached, so each
 * call sees the tables as they are at that moment.
 */
#include "clients/Cities.h"

#include "data/Database.h"

namespace cv {

QStringList cityNames(const Database& db)
{
    QStringList names;
    QSqlQuery query = db.exec(QStringLiteral("Select Nombre From Ciudades Order By rowid"));
    // Rows whose name is null are skipped, so the list can be shorter than the table.
    while (query.next())
        if (!query.value(0).isNull())
            names << query.value(0).toString();
    return names;
}

std::optional<QString> cityCode(const Database& db, const QString& name)
{
    QSqlQuery query = db.exec(QStringLiteral("Select Codigo From Ciudades Where Nombre=?"), {name});
    // No matching row gives an empty optional; when several cities share the name, the first row
    // returned supplies the code.
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

QString cityName(const Database& db, const QString& code)
{
    return db.scalar(QStringLiteral("Select Nombre From Ciudades Where Codigo=?"), {code}).toString();
}

std::optional<QString> cityDepartment(const Database& db, const QString& cityName)
{
    // The left join keeps a city whose department code matches nothing, so such a city still
    // yields a row.
    QSqlQuery query = db.exec(QStringLiteral("Select Ciudades.Codigo, Departamentos.Nombre From Ciudades Left Join "
                                             "Departamentos On Ciudades.Depatamento = Departamentos.Codigo "
                                             "Where Ciudades.Nombre=?"),
                              {cityName});
    if (!query.next())
        return std::nullopt;
    // A null department name converts to an empty QString, which is how a known city without a
    // department differs from an unknown city (empty optional).
    return query.value(1).toString();
}

} // namespace cv
