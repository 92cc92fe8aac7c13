/*
 * Writes the list the editor chose to a file the user picks, in one of two formats: BVBS for the
 * bending machine or an xlsx workbook. Client, site, sector and list must all be filled in first.
 * The suggested file name is built from the list name, placed in the application folder. The
 * number of records or rows written is reported by a message, as are skipped bar rows and any
 * error.
 */
#include "reports/ListOutputs.h"

#include "data/DbError.h"
#include "forms/AppContext.h"
#include "reports/BvbsExport.h"
#include "reports/XlsxExport.h"

#include <QDir>
#include <QRegularExpression>

namespace cv {

bool exportListFile(AppContext& context, const ListKey& list, ListOutput output)
{
    Dialogs& dialogs = context.ask();
    if (list.client.isEmpty() || list.site.isEmpty() || list.sector.isEmpty() || list.list.isEmpty()) {
        dialogs.message(QStringLiteral("Elija el cliente, la obra, el frente y la cartilla que desea exportar"), Icon::Warning,
                        Buttons::Ok);
        return false;
    }
    const bool bvbs = output == ListOutput::Bvbs;
    const QString title = bvbs ? QStringLiteral("Exportar para la dobladora (BVBS)") : QStringLiteral("Exportar a Excel");
    const QString filter = bvbs ? QStringLiteral("BVBS (*.abs)") : QStringLiteral("Libro de Excel (*.xlsx)");
    QString name = list.list;
    // Characters not allowed in Windows file names become "_": a list named "A/B" suggests
    // "A_B.abs".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString start = QDir(context.appPath).filePath(name + (bvbs ? QStringLiteral(".abs") : QStringLiteral(".xlsx")));
    const std::optional<QString> path = dialogs.chooseFile(FileChoice::Save, title, filter, start);
    // A cancelled or empty choice writes nothing and returns false.
    if (!path || path->isEmpty())
        return false;
    try {
        Hourglass hourglass(dialogs);
        if (bvbs) {
            const BvbsOutcome outcome = writeBvbsFile(context.mainDb, list, *path);
            QString text = QStringLiteral("Se escribieron %1 registros en %2").arg(outcome.records).arg(*path);
            // Rows left out are listed one per line, and the message icon changes to a warning.
            if (!outcome.skipped.isEmpty())
                text += QStringLiteral("\n\nNo se exportaron estas filas, cuya figura no es una cadena de tramos rectos "
                                       "(arcos, círculos, espirales, figuras sin dibujo):\n") +
                        outcome.skipped.join(u'\n');
            dialogs.message(text, outcome.skipped.isEmpty() ? Icon::Information : Icon::Warning, Buttons::Ok);
        } else {
            const int rows = writeXlsxFile(context.mainDb, list, *path);
            dialogs.message(QStringLiteral("Se escribieron %1 filas en %2").arg(rows).arg(*path), Icon::Information, Buttons::Ok);
        }
        // Returns true whenever the file was written, even when it holds zero records.
        return true;
    } catch (const OutputError& error) {
        dialogs.message(error.description, Icon::Error, Buttons::Ok);
    } catch (const DbError& error) {
        dialogs.message(error.description(), Icon::Error, Buttons::Ok);
    }
    return false;
}

} // namespace cv
