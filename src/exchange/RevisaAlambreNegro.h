#pragma once
// The annealed-wire offer: a list that orders bars but no annealed wire in
// coils (stock item "01") is offered 25 kg of wire per tonne of bars, in
// multiples of 25 kg. Run by the export for production and by order sending.
#include "barlist/ListKey.h"

#include <QString>
#include <optional>

namespace cv {

class Database;
class Dialogs;

// Reads the answer of the quantity box: empty (nothing wanted) gives
// `Skip`; otherwise a refusal message, or the accepted quantity in kg.
struct WireAnswer {
    enum Kind { Skip, Refused, Accepted } kind = Skip;
    QString refusal;  // the message of a refused answer
    int kilos = 0;
};
WireAnswer readWireAnswer(const std::optional<QString>& answer);

// Asks and, when the user accepts a quantity, adds one row of wire to the
// list's "Productos Stock" element and makes that element's weight the sum
// of its rows. Returns true when a row was added. Throws DbError when the
// database refuses a read or the write (the write leaves nothing half done).
bool RevisaAlambreNegro(const Database& db, Dialogs& dialogs, const ListKey& key);

} // namespace cv
