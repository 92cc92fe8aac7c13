#include "app/ReportCommands.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace cv {

namespace {

int usageError(CliEnv& env, const QString& message)
{
    env.err << "report: " << message << "\n(use report --help)\n";
    return 2;
}

QString reportNames()
{
    QStringList names;
    for (ReportKind kind : allReportKinds())
        names << reportInfo(kind).name;
    return names.join(QStringLiteral(", "));
}

int report(const QStringList& args, CliEnv& env)
{
    const QStringList withValue{"name", "client", "site", "sector", "list", "out", "element", "problems"};
    QHash<QString, QString> options;
    std::vector<ElementChoice> elements;
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i].startsWith(QStringLiteral("--")) ? args[i].mid(2) : QString();
        if (!withValue.contains(name) || (options.contains(name) && name != u"element"))
            return usageError(env, QStringLiteral("argumento inesperado: ") + args[i]);
        if (i + 1 >= args.size())
            return usageError(env, QStringLiteral("falta el valor de --") + name);
        const QString value = args[++i];
        if (name == u"element") {
            // ELEMENTO:NUMERO, the number after the last colon ("1" when absent).
            const int colon = value.lastIndexOf(u':');
            elements.push_back({colon < 0 ? value : value.left(colon), colon < 0 ? QStringLiteral("1") : value.mid(colon + 1)});
        }
        options.insert(name, value);
    }
    for (const char* required : {"name", "client", "site", "sector", "list", "out"})
        if (options.value(QString::fromLatin1(required)).isEmpty())
            return usageError(env, QStringLiteral("falta --") + QString::fromLatin1(required));
    const std::optional<ReportKind> kind = reportKindByName(options.value("name"));
    if (!kind)
        return usageError(env, QStringLiteral("informe desconocido: %1 (use %2)").arg(options.value("name"), reportNames()));
    if (options.contains("problems") && *kind != ReportKind::FigurasP)
        return usageError(env, QStringLiteral("--problems es solo para el informe problemas"));

    const QString dbPath = env.dataDir + QStringLiteral("/Ulmec.mdb");
    if (!QFileInfo::exists(dbPath)) {
        env.err << "No hay base de datos en " << env.dataDir << " (use init)\n";
        return 1;
    }
    ReportSelection selection;
    selection.client = options.value("client");
    selection.site = options.value("site");
    selection.sector = options.value("sector");
    selection.list = options.value("list");
    selection.elements = elements;
    selection.problems = problemFilterFromAnswer(options.value("problems"));
    const QString out = QDir::current().absoluteFilePath(options.value("out"));

    try {
        Database db;
        db.open(dbPath);
        refreshShapeCodes(db);
        if (*kind == ReportKind::FigurasP && !hasProblemRows(db, selection)) {
            env.err << "report: No se Encuentran Figuras con Problemas\n";
            return 1;
        }
        const RenderedReport rendered = renderReport(db, env.dataDir, *kind, selection);
        writeReport(rendered, out);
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
    commands.push_back(
        {QStringLiteral("report"), QStringLiteral("imprime un informe de una cartavarra en PDF"),
         QStringLiteral("report --name INFORME --client CODIGO --site CODIGO --sector FRENTE --list LISTA --out ARCHIVO.pdf\n"
                        "       [--element ELEMENTO:NUMERO ...] [--problems 1|2|3]\n"
                        "  INFORME: verificacion, resumen, distribucion o problemas. LISTA \"Todos\" toma todas\n"
                        "  las cartillas del frente. Sin --element se imprimen todos los elementos.\n"
                        "  --problems elige Codigo (1), Fabricacion (2) o Transporte (3); sin él, todos.\n"
                        "  Usa el archivo .Rpt de la carpeta de datos. Salida 0 con el PDF escrito; 1 cuando no\n"
                        "  hay informe (sin archivo .Rpt, sin figuras con problemas); 2 con argumentos erróneos."),
         report});
}

} // namespace cv
