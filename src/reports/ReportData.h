#pragma once
// Gathers what a report prints from the main database, with set-based
// queries over ListaD restricted by the selection (values bound), into a
// tree of maps and lists that a report template reads by name:
//
//   titulo, cliente, clienteCodigo, obra, obraCodigo, frente, lista, fecha
//   listas[]: lista, identificacion, hayIdentificacion, plano, peso, elementos[]:
//       elemento, numero, plano, cantidadE, peso, filas[]:
//           fila, tipo, marca, marcaL, diametro, calidad, figura, nfigura,
//           cantidad, total, longitud, medidas, forma, hayForma, pesoU, pesoT, problemas
//   totales[]: diametro, calidad, tipo, piezas, longitud, peso   (by diameter and grade)
//   diametros[]: diametro          (the columns of the distribution)
//   distribucion[]: lista, elemento, numero, plano, cantidadE, pesos[]: peso, peso
//   pesosDiametro[]: peso          (column totals of the distribution)
//   pesoTotal, filasTotal, hayFilas, sinFilas
#include "reports/ReportKind.h"
#include "reports/ReportSelection.h"

#include "shapes/ShapePath.h"

#include <QHash>
#include <QVariantMap>

namespace cv {

class Database;

// The drawings of the rows, by the picture name a row's `forma` holds.
using ReportShapes = QHash<QString, ShapePath>;

// Throws DbError when a query fails. With `shapes`, every bar row whose shape
// can be drawn gets a picture name in `forma` and its drawing in `shapes`.
QVariantMap gatherReportData(const Database& db, ReportKind kind, const ReportSelection& selection, const QDate& today,
                             ReportShapes* shapes = nullptr);

// Weights print with one decimal: a weight in whole tenths of a kilogram
// (halves to even), and its text ("12.3"). Totals add tenths, never raw weights.
qint64 tenths(double kilograms);
QString tenthsText(qint64 tenthsOfKilogram);

// Weights are shown rounded to whole kilograms, halves to the even number.
QString wholeText(double value);

} // namespace cv
