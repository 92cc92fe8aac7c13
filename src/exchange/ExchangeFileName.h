#pragma once
// The name of the exchange file handed to the user, built from the names the
// editor shows for the selection (not from the codes of the list key).
#include <QString>

namespace cv {

// What the editor shows for the selected list: `FCliente`, `FObra`, `FLista`
// and `FFRente`, and whether the sector box is visible.
struct ExportNames {
    QString client;
    QString site;
    QString list;
    QString sector;
    bool sectorVisible = true;
};

// Client, site and list names, then the sector only while its box is
// visible, joined without separators; spaces are dropped, and so is every
// character outside the codes 48-57 and 65-122 (digits, A-Z, the six signs
// [ \ ] ^ _ ` and a-z). "Ñandú S.A." + "Obra 1" + "L-2" gives "andSAObra1L2".
QString ExchangeFileName(const ExportNames& names);

} // namespace cv
