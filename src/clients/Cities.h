#pragma once
// Lookups in the city and department catalogue (tables Ciudades and
// Departamentos, which come with the database and are never written).
#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

class Database;

// Every city name, in table order (nulls left out).
QStringList cityNames(const Database& db);
// The code of the city with that name; empty optional when there is none.
std::optional<QString> cityCode(const Database& db, const QString& name);
// The name of the city with that code; empty when there is none.
QString cityName(const Database& db, const QString& code);
// The department name of the city with that name: empty optional when the
// city is unknown, an empty text when it has no department.
std::optional<QString> cityDepartment(const Database& db, const QString& cityName);

} // namespace cv
