#pragma once
// Saving and loading the element open in the editor: the bar grid's complete
// rows replace the element's stored bar rows (one transaction, so a failure
// leaves the element as it was), and a stored element fills the grid again.
#include <QString>

namespace cv {

class BarListSession;

// Saves the element shown; messages for missing keys or a zero length.
// Returns true when the rows were written.
bool GrabaLista(BarListSession& editor);
// Loads the element of the header into the grid of `kind` ("FI", "PS", "MA").
void TraerLista(BarListSession& editor, const QString& kind);

} // namespace cv

namespace cv {

class Database;
class Settings;

// `RecalculaFactores`: recomputes unit, line and element weights of a stored
// list from the catalogue (bars by their diameter, the stock products sold by
// length by their weight per metre); one transaction.
void RecalculaFactores(const Database& db, const Settings& settings, const QString& client, const QString& site,
                       const QString& list);

} // namespace cv
