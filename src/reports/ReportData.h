#pragma once
// Gathers what a report prints from the main database, with set-based
// queries over ListaD restricted by the selection (values bound), into a
// tree of maps and lists that a report template reads by name:
//
//   titulo, cliente, clienteCodigo, obra, obraCodigo, frente, lista, fecha
//   listas[]: lista, identificacion, plano, peso, elementos[]:
//       elemento, numero, plano, cantidadE, peso, filas[]:
//           fila, tipo, marca, marcaL, diametro, calidad, figura, nfigura,
//           cantidad, total, longitud, medidas, pesoU, pesoT, problemas
//   totales[]: diametro, calidad, tipo, piezas, longitud, peso   (by diameter and grade)
//   diametros[]: diametro          (the columns of the distribution)
//   distribucion[]: lista, elemento, numero, plano, cantidadE, pesos[]: peso, peso
//   pesosDiametro[]: peso          (column totals of the distribution)
//   pesoTotal, filasTotal, hayFilas, sinFilas
#include "reports/ReportKind.h"
#include "reports/ReportSelection.h"

#include <QVariantMap>

namespace cv {

class Database;

// Throws DbError when a query fails.
QVariantMap gatherReportData(const Database& db, ReportKind kind, const ReportSelection& selection, const QDate& today);

// Weights are shown rounded to whole kilograms, halves to the even number.
QString wholeText(double value);

} // namespace cv
