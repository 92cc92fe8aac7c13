/*
 * Writes the list's ListaD rows with Tipo FI as a file of BVBS records, one line each.
 * writeBvbsFile reads the project name and the size table once, then walks the rows in element
 * order. For each row it turns the stored shape into legs and bends and appends the record
 * bvbsRecord makes. Rows whose shape is missing or is not a chain are only named in the outcome.
 * The text is built in memory and written at the end.
 */
#include "reports/BvbsExport.h"

#include "data/Database.h"
#include "reports/BvbsRecord.h"
#include "shapes/CatalogueShapes.h"
#include "shapes/RowShape.h"

#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <cmath>

namespace cv {

namespace {

int millimetres(double centimetres)
{
    // Rounds to the nearest millimetre in the current rounding mode: 12.34 cm gives 123.
    return static_cast<int>(std::nearbyint(centimetres * 10));
}

struct SizeData {
    double kgPerMetre = 0;
    double mandrel = 0, stirrupMandrel = 0;
};

QHash<QString, SizeData> sizes(const Database& db)
{
    QHash<QString, SizeData> out;
    QSqlQuery q = db.exec(QStringLiteral("Select Codigo, PesoU, Mandril, MandrilEstribo From Diametro"));
    while (q.next())
        out.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    return out;
}

// A flat bar turned over is the same bar: every record is sent the way up in
// which its first bend is positive, so a stirrup drawn clockwise and one drawn
// the other way both reach the machine with all bends positive (+90, hooks
// +135), and a shape and its mirrored drawing ("A" codes) give one record.
void sendFirstBendPositive(QList<BvbsLeg>& legs)
{
    for (const BvbsLeg& leg : legs) {
        if (leg.bendDegrees == 0)
            continue;
        // Only the first non-zero bend decides: bends 0, -90, -90, -135 become 0, 90, 90, 135. A
        // bar with no bends is left as it is.
        if (leg.bendDegrees < 0)
            for (BvbsLeg& l : legs)
                l.bendDegrees = -l.bendDegrees;
        return;
    }
}

} // namespace

double nominalDiameterMm(const QString& diameter)
{
    // NSR-10's nominal diameters of the bar numbers (eighths of an inch).
    static const QHash<QString, double> bars{{"2", 6.4},   {"3", 9.5},   {"4", 12.7},  {"5", 15.9},  {"6", 19.1},
                                             {"7", 22.2},  {"8", 25.4},  {"9", 28.7},  {"10", 32.3}, {"11", 35.8},
                                             {"14", 43.0}, {"18", 57.3}};
    const QString text = diameter.trimmed();
    if (bars.contains(text))
        return bars.value(text);
    // Other texts ending in mm, in either case, are read as millimetres: 12 mm and 12mm both give
    // 12. Anything else, or a number that does not parse, gives 0.
    if (text.endsWith(QStringLiteral("mm"), Qt::CaseInsensitive))
        return text.chopped(2).trimmed().toDouble();
    return 0;
}

BvbsOutcome writeBvbsFile(const Database& db, const ListKey& list, const QString& path)
{
    const QString project =
        db.scalar(QStringLiteral("Select Nombre From Obras Where Empresa=? And Codigo=?"), {list.client, list.site}).toString();
    const QHash<QString, SizeData> sizeData = sizes(db);
    const Where where = list.where().eq(QStringLiteral("Tipo"), QStringLiteral("FI"));
    QSqlQuery q = db.exec(QStringLiteral("Select * From ListaD") + where.sql() +
                              QStringLiteral(" Order By Elemento, Numero, Plano, Fila, rowid"),
                          where.values());
    BvbsOutcome outcome;
    QByteArray text;
    while (q.next()) {
        const QString element = q.value(QStringLiteral("Elemento")).toString() + u' ' + q.value(QStringLiteral("Numero")).toString();
        const QString row = q.value(QStringLiteral("Fila")).toString();
        // Trimmed so that a row with an empty NFigura does not end in a space.
        const QString shapeName = (q.value(QStringLiteral("Figura")).toString() + u' ' + q.value(QStringLiteral("NFigura")).toString()).trimmed();
        const BarRowShape stored = barRowShape(q);
        const std::optional<ShapePath> shape = shapeOfRow(db, stored);
        if (!shape || !shape->isChain()) {
            outcome.skipped << QStringLiteral("%1, fila %2: %3").arg(element, row, shapeName);
            continue;
        }
        const QString diameter = q.value(QStringLiteral("Diametro")).toString();
        const SizeData size = sizeData.value(diameter);
        BvbsBar bar;
        bar.project = project;
        bar.plan = q.value(QStringLiteral("Plano")).toString();
        const QString companyMark = q.value(QStringLiteral("MarcaL")).toString().trimmed();
        // MarcaL, when not blank, takes the place of Marca.
        bar.mark = companyMark.isEmpty() ? q.value(QStringLiteral("Marca")).toString() : companyMark;
        bar.lengthMm = millimetres(q.value(QStringLiteral("Longitud")).toDouble());
        bar.pieces = static_cast<int>(std::nearbyint(q.value(QStringLiteral("Total")).toDouble()));
        bar.kgPerMetre = size.kgPerMetre;
        bar.diameterMm = nominalDiameterMm(diameter);
        bar.grade = q.value(QStringLiteral("Calidad")).toString();
        // Whether the shape code bends as a stirrup picks which mandrel is used, and the value is
        // rounded to whole millimetres.
        bar.mandrelMm = static_cast<int>(std::nearbyint(bentAsStirrup(stored.shapeCode) ? size.stirrupMandrel : size.mandrel));
        // Leg i takes bend i, and a leg with no bend at its index gets 0: three legs and two bends
        // give 0 on the last leg.
        for (int i = 0; i < shape->legs.size(); ++i)
            bar.legs.append(BvbsLeg{millimetres(shape->legs[i].length),
                                    i < shape->bends.size() ? static_cast<int>(std::nearbyint(shape->bends[i].angle)) : 0});
        sendFirstBendPositive(bar.legs);
        text += bvbsRecord(bar).toLatin1() + "\r\n";
        ++outcome.records;
    }
    QSaveFile file(path);
    // QSaveFile replaces the file only on commit, so on any failure an earlier file at that path
    // stays as it was and this throws. A list with no records still writes an empty file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw OutputError{QStringLiteral("No se pudo escribir el archivo ") + path};
    return outcome;
}

} // namespace cv
