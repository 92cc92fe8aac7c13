/*
 * Turns an engine failure into a Spanish sentence for the user. It chooses first by the primary
 * result code; for codes it does not word, it reads the engine's own text for a missing table or
 * column; otherwise it gives a general sentence.
 */
#include "data/EngineErrors.h"

#include <QRegularExpression>

namespace cv {

QString engineErrorSentence(int code, const QString& engineText)
{
    // Only the low byte, the primary code, is tested, so an extended code falls into its primary
    // case: for example 266 & 0xff gives 10, the IoError sentence.
    switch (code & 0xff) {
    case EngineCode::Busy:
    case EngineCode::Locked:
        return QStringLiteral("La base de datos está ocupada por otro programa o por otro usuario. "
                              "Espere un momento y vuelva a intentarlo.");
    case EngineCode::Full:
        return QStringLiteral("El disco está lleno: no hay espacio para guardar los datos. "
                              "Libere espacio y vuelva a intentarlo.");
    case EngineCode::ReadOnly:
        return QStringLiteral("La base de datos está abierta solo para lectura: no se guardó ningún cambio.");
    case EngineCode::Corrupt:
    case EngineCode::NotADatabase:
        return QStringLiteral("La base de datos está dañada o no es una base de datos válida.");
    case EngineCode::CantOpen:
        return QStringLiteral("No se puede abrir el archivo de la base de datos.");
    case EngineCode::IoError:
        return QStringLiteral("No se pudo leer o escribir el archivo de la base de datos en el disco.");
    case EngineCode::Constraint:
        return QStringLiteral("La base de datos rechazó el dato: ya existe o no cumple las reglas de la tabla.");
    default: break;
    }
    // Built once and kept for later calls. The capture runs to the first blank, so "no such table:
    // main.x" names main.x.
    static const QRegularExpression missingTable(QStringLiteral("no such table: (\\S+)"));
    static const QRegularExpression missingColumn(QStringLiteral("no such column: (\\S+)"));
    if (const auto m = missingTable.match(engineText); m.hasMatch())
        return QStringLiteral("Falta la tabla %1 en la base de datos.").arg(m.captured(1));
    if (const auto m = missingColumn.match(engineText); m.hasMatch())
        return QStringLiteral("Falta la columna %1 en la base de datos.").arg(m.captured(1));
    return QStringLiteral("La base de datos no pudo hacer la operación.");
}

} // namespace cv
