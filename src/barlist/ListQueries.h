#pragma once
// The reads and deletes of stored bar lists that the editor's header and the
// bar grid run: names for the header's lists, weights, plans, and the removal
// of an element or a whole list.
#include "barlist/ListKey.h"

#include <QStringList>
#include <optional>

namespace cv {

class Database;

namespace ListQueries {

QStringList clientNames(const Database& db);
std::optional<QString> clientCode(const Database& db, const QString& name);
std::optional<QString> clientName(const Database& db, const QString& code);
QStringList siteNames(const Database& db, const QString& clientCode);

struct SiteInfo {
    QString code;
    bool sectors = false;      // Frentes
    bool companyMarks = false; // Marca = 1
    bool metres = false;       // Marca = 1 and Centimetros = 0
};
std::optional<SiteInfo> site(const Database& db, const QString& clientCode, const QString& siteName);

QStringList sectors(const Database& db, const QString& clientCode, const QString& siteCode);
// Lists with at least one stored row.
QStringList lists(const Database& db, const QString& clientCode, const QString& siteCode, const QString& sector);
// Each saved element as "name  identification".
QStringList savedElements(const Database& db, const ListKey& key);
std::optional<double> listWeight(const Database& db, const ListKey& key);
QStringList plans(const Database& db, const ListKey& key, const QString& element, const QString& number,
                  const QString& kind);
QStringList elementNames(const Database& db);

// Renames a plan of an element; returns the rows changed.
int renamePlan(const Database& db, const ElementKey& element, const QString& newPlan);
// Deletes every row of the element (all kinds) and, when no row of the list
// is left, the list header; one transaction.
void deleteElement(const Database& db, const ElementKey& element);
// Deletes the list header and every row of the list; one transaction.
void deleteList(const Database& db, const ListKey& key);

// Kilograms per metre of a diameter, when the catalogue has it.
std::optional<double> diameterWeight(const Database& db, const QString& diameter);

} // namespace ListQueries
} // namespace cv
