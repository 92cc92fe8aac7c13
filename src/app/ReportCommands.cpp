/*
 * Registers the `report` command, which turns a stored list into a PDF. It parses the options,
 * opens the main database for reading and checks that the selected client, site, sector, list and
 * elements exist. When the database can be written, it refreshes the shape codes through a second,
 * writable connection, but only if the integrity check passes. It renders the named report before
 * checking the target path. The PDF is written into a temporary folder beside the target and then
 * delivered over it. Exit is 0 with the PDF written, 1 when there is no report or an error is
 * caught, and 2 for argument errors.
 */
#include "app/ReportCommands.h"

#include "data/MainDatabase.h"
#include "app/CliDatabase.h"
#include "data/FileDelivery.h"
#include "data/IntegrityCheck.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

namespace cv {

namespace {

int usageError(CliEnv& env, const QString& message)
{
    // Argument errors exit with 2, as the command's help text states.
    env.err << "report: " << message << "\n(use report --help)\n";
    return 2;
}

QString reportNames()
{
    // Builds the comma-separated list of report names shown when --name is unknown.
    QStringList names;
    for (ReportKind kind : allReportKinds())
        names << reportInfo(kind).name;
    return names.join(QStringLiteral(", "));
}

// A file the program may write beside it (for the shape-code refresh).
bool canRefreshShapeCodes(const QString& path)
{
    const QFileInfo info(path);
    // Both the file and its folder must be writable. QFileInfo reports a file that does not exist
    // as not writable, so a missing database file also turns the refresh off.
    return info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

// What of the selection is not stored, if any.
std::optional<QString> missingSelection(const Database& db, const ReportSelection& selection)
{
    const ListKey key{selection.client, selection.site, selection.sector, selection.list};
    if (selection.list == u"Todos") {
        if (const auto missing = missingListPart(db, {key.client, key.site, key.sector, QString()});
            missing && !missing->startsWith(QStringLiteral("no existe la cartavarra")))
            return missing;
        if (!db.exists(QStringLiteral("Select 1 From ListaD Where Cliente=? And Obra=? And Frente=?"),
                       {key.client, key.site, key.sector}))
            return QStringLiteral("no hay cartavarras en el frente %1 de la obra %2 del cliente %3")
                .arg(key.sector, key.site, key.client);
        return std::nullopt;
    }
    // For a named list, any missing part of the key is reported first.
    if (auto missing = missingListPart(db, key))
        return missing;
    for (const ElementChoice& element : selection.elements)
        if (!db.exists(QStringLiteral("Select 1 From ListaD Where Cliente=? And Obra=? And Frente=? And Lista=? "
                                      "And Elemento=? And Numero=?"),
                       {key.client, key.site, key.sector, key.list, element.elemento, element.numero}))
            return QStringLiteral("no existe el elemento %1 número %2 en la cartavarra %3")
                .arg(element.elemento, element.numero, key.list);
    return std::nullopt;
}

int report(const QStringList& args, CliEnv& env)
{
    // Only --element may repeat, and each use appends to elements; options keeps only the last
    // one. --force takes no value.
    const QStringList withValue{"name", "client", "site", "sector", "list", "out", "element", "problems"};
    QHash<QString, QString> options;
    std::vector<ElementChoice> elements;
    bool force = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i].startsWith(QStringLiteral("--")) ? args[i].mid(2) : QString();
        if (name == u"force") {
            force = true;
            continue;
        }
        if (!withValue.contains(name) || (options.contains(name) && name != u"element"))
            return usageError(env, QStringLiteral("argumento inesperado: ") + args[i]);
        if (i + 1 >= args.size())
            return usageError(env, QStringLiteral("falta el valor de --") + name);
        const QString value = args[++i];
        if (name == u"element") {
            // ELEMENTO:NUMERO, the number after the last colon ("1" when absent).
            const int colon = value.lastIndexOf(u':');
            // "V-1:3" gives element "V-1" and number "3". "A:B:2" gives "A:B" and "2". "V-1" gives
            // "V-1" and "1". "V-1:" gives an empty number.
            elements.push_back({colon < 0 ? value : value.left(colon), colon < 0 ? QStringLiteral("1") : value.mid(colon + 1)});
        }
        options.insert(name, value);
    }
    // --element and --problems are optional; the other six must be present and non-empty.
    for (const char* required : {"name", "client", "site", "sector", "list", "out"})
        if (options.value(QString::fromLatin1(required)).isEmpty())
            return usageError(env, QStringLiteral("falta --") + QString::fromLatin1(required));
    const std::optional<ReportKind> kind = reportKindByName(options.value("name"));
    if (!kind)
        return usageError(env, QStringLiteral("informe desconocido: %1 (use %2)").arg(options.value("name"), reportNames()));
    // --problems is accepted only with the FigurasP report.
    if (options.contains("problems") && *kind != ReportKind::FigurasP)
        return usageError(env, QStringLiteral("--problems es solo para el informe problemas"));

    ReportSelection selection;
    selection.client = options.value("client");
    selection.site = options.value("site");
    selection.sector = options.value("sector");
    selection.list = options.value("list");
    selection.elements = elements;
    // Without --problems, an empty answer is passed to problemFilterFromAnswer.
    selection.problems = problemFilterFromAnswer(options.value("problems"));
    const QString out = QDir::current().absoluteFilePath(options.value("out"));

    // A report only reads: it works on a database that cannot or must not
    // be written, where the shape codes are taken as stored.
    Database db;
    // On failure this returns 1 without a message of its own here.
    if (!openMainForReading(env, db, QStringLiteral("report")))
        return 1;
    try {
        if (const auto missing = missingSelection(db, selection)) {
            env.err << "report: " << *missing << '\n';
            return 1;
        }
        const MainLocation location = MainLocation::of(env.dataDir);
        // For PostgreSQL the refresh is always attempted. For a file database it runs only when
        // canRefreshShapeCodes allows writing. The reading connection db is left untouched either
        // way.
        if (location.engine == Engine::PostgreSQL || canRefreshShapeCodes(location.path)) {
            Database writable;
            location.open(writable);
            // The shape codes are refreshed only on a database that passes the integrity check.
            if (checkIntegrity(writable).sound)
                refreshShapeCodes(writable);
        }
        // A problems report with no problem rows ends with 1 before anything is rendered.
        if (*kind == ReportKind::FigurasP && !hasProblemRows(db, selection)) {
            env.err << "report: No se Encuentran Figuras con Problemas\n";
            return 1;
        }
        // The report is rendered before the target is checked, so a rendering error is reported
        // even when the target already exists.
        const RenderedReport rendered = renderReport(db, env.dataDir, *kind, selection);
        // Any path use other than Free is refused unless --force was given.
        if (pathUse(out) != PathUse::Free && !force) {
            env.err << "report: ya existe " << out << " (use --force para reemplazarlo)\n";
            return 1;
        }
        // Written beside the target and renamed over it once complete.
        QTemporaryDir work(QFileInfo(out).absolutePath() + QStringLiteral("/.informe-XXXXXX"));
        // An invalid temporary folder leaves finished empty, which becomes a ReportError. The
        // folder and whatever is left in it are removed when work goes out of scope, on success or
        // on an exception.
        const QString finished = work.isValid() ? work.filePath(QStringLiteral("informe.pdf")) : QString();
        if (finished.isEmpty())
            throw ReportError{QStringLiteral("No se puede escribir en la carpeta de ") + out};
        writeReport(rendered, finished);
        deliverFile(finished, out);
        env.out << rendered.title << ": " << out << '\n';
        return 0;
    } catch (const ReportError& error) {
        env.err << "report: " << error.description << '\n';
    } catch (const DbError& error) {
        env.err << "report: " << error.description() << '\n';
    }
    return 1;
}

} // namespace

void addReportCommands(std::vector<CliCommand>& commands)
{
    // The report function is registered directly, since it knows its own name.
    commands.push_back(
        {QStringLiteral("report"), QStringLiteral("imprime un informe de una cartavarra en PDF"),
         QStringLiteral("report --name INFORME --client CODIGO --site CODIGO --sector FRENTE --list LISTA --out ARCHIVO.pdf\n"
                        "       [--element ELEMENTO:NUMERO ...] [--problems 1|2|3] [--force]\n"
                        "  INFORME: verificacion, resumen, distribucion o problemas. LISTA \"Todos\" toma todas\n"
                        "  las cartillas del frente. Sin --element se imprimen todos los elementos.\n"
                        "  --problems elige Codigo (1), Fabricacion (2) o Transporte (3); sin él, todos.\n"
                        "  Usa el archivo .Rpt de la carpeta de datos. Un ARCHIVO que ya existe se reemplaza solo con\n"
                        "  --force. Solo lee la base de datos (sirve también si es de solo lectura).\n"
                        "  Salida 0 con el PDF escrito; 1 cuando no hay informe (la cartavarra o el elemento no\n"
                        "  existen, sin archivo .Rpt, sin figuras con problemas); 2 con argumentos erróneos."),
         report});
}

} // namespace cv
