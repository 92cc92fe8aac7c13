#include "barlist/ListWeights.h"

#include "data/Database.h"

namespace cv {

void recalculateListWeights(const Database& db, const QStringList& lengthItemCodes, const QString& client,
                            const QString& site, const QString& list)
{
    const QVariantList key{client, site, list};
    // Bars: kilograms per metre of their diameter, times the cut length and the total pieces.
    // (One weight per code: a catalogue with a code twice takes the larger.)
    db.exec(QStringLiteral("Update ListaD Set PesoU = d.PesoU * ListaD.Longitud / 100, "
                           "PesoT = d.PesoU * ListaD.Longitud / 100 * ListaD.Total "
                           "From (Select Codigo, Max(PesoU) As PesoU From Diametro Group By Codigo) d "
                           "Where ListaD.Cliente=? And ListaD.Obra=? And ListaD.Lista=? And ListaD.Tipo='FI' "
                           "And ListaD.Diametro = d.Codigo"),
            key);

    // Stock products sold by length: their own weight per metre.
    if (!lengthItemCodes.isEmpty()) {
        QStringList marks;
        QVariantList values;
        for (const QString& code : lengthItemCodes) {
            marks << QStringLiteral("?");
            values << code;
        }
        values << key;
        db.exec(QStringLiteral("Update ListaD Set PesoU = i.PesoUnitario * ListaD.Longitud / 100, "
                               "PesoT = i.PesoUnitario * ListaD.Longitud / 100 * ListaD.Total "
                               "From (Select Codigo, Max(PesoUnitario) As PesoUnitario From Items Where Tipo='PS' And PesoUnitario Is Not Null "
                               "And Codigo In (%1) Group By Codigo) i "
                               "Where ListaD.Cliente=? And ListaD.Obra=? And ListaD.Lista=? And ListaD.Tipo='PS' "
                               "And ListaD.Marca = i.Codigo")
                    .arg(marks.join(u',')),
                values);
    }

    // Every element and row kind carries the sum of its line weights.
    db.exec(QStringLiteral("Update ListaD Set PesoE = s.Peso "
                           "From (Select Frente, Elemento, Numero, Plano, Tipo, Sum(PesoT) As Peso From ListaD "
                           "Where Cliente=? And Obra=? And Lista=? Group By Frente, Elemento, Numero, Plano, Tipo) s "
                           "Where ListaD.Cliente=? And ListaD.Obra=? And ListaD.Lista=? "
                           "And ListaD.Frente Is s.Frente And ListaD.Elemento Is s.Elemento And ListaD.Numero Is s.Numero "
                           "And ListaD.Plano Is s.Plano And ListaD.Tipo Is s.Tipo"),
            key + key);
}

} // namespace cv
