#pragma once
// The dimension rules of the catalogue (tables Validaciones and Mensajes):
// for a bar size, a shape and a rule key (a dimension letter, alone for the
// first level, followed by a level number for the next ones), a comparison
// of the dimension against a limit, a message and the kind of problem the
// rule marks (1 code, 2 fabrication, 3 transport).
#include <QString>
#include <QVariant>
#include <vector>

namespace cv {

class Database;
class BarListSession;

struct DimensionRule {
    QString symbol;  // ">", "<", ">=", "<=", "="
    double limit = 0;
    QVariant kind;   // 1, 2, 3, 0 or null
    QString message; // code in Mensajes

    // True when the value meets the rule's comparison; other symbols never hold.
    bool holds(double value) const;
    int kindNumber() const { return kind.isNull() ? 0 : kind.toInt(); }
};

// The rules of a key, in the order the table returns them.
std::vector<DimensionRule> dimensionRules(const Database& db, const QString& diameter, const QString& shape,
                                          const QString& key);

// The interactive check of a typed dimension (line of the dimension grid):
// every first-level rule that holds shows its message titled "Controles de
// Valores"; "Sí" keeps the value and flags the row (following the chain of
// levels), "No" takes the rule's limit, "Aceptar" changes nothing.
void checkTypedDimension(BarListSession& editor, int line);

// `RevisarMedidas`: silently flags the active row for every rule (levels 0
// to 5) its dimensions meet; never clears a flag.
void RevisarMedidas(BarListSession& editor);

} // namespace cv
