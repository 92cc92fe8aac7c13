#include "app/CopyCommands.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "exchange/ListCopies.h"

#include <QFileInfo>
#include <QHash>

namespace cv {

namespace {

struct Parsed {
    QHash<QString, QString> options;
    bool rename = false;
    QString error;
};

Parsed parse(const QStringList& args, const QStringList& required)
{
    Parsed parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i].startsWith(QStringLiteral("--")) ? args[i].mid(2) : QString();
        if (name == u"rename") {
            parsed.rename = true;
        } else if (required.contains(name) && !parsed.options.contains(name)) {
            if (i + 1 >= args.size()) {
                parsed.error = QStringLiteral("falta el valor de --") + name;
                return parsed;
            }
            parsed.options.insert(name, args[++i]);
        } else {
            parsed.error = QStringLiteral("argumento inesperado: ") + args[i];
            return parsed;
        }
    }
    for (const QString& name : required)
        if (!parsed.options.contains(name)) {
            parsed.error = QStringLiteral("falta --") + name;
            return parsed;
        }
    if (parsed.options.value(QStringLiteral("as")).trimmed().isEmpty())
        parsed.error = QStringLiteral("--as no puede estar vacío");
    return parsed;
}

// Runs one copy or rename on the main database and reports it.
int run(const QString& command, const QStringList& args, const QStringList& required, CliEnv& env,
        const std::function<CopyChange(const ListCopies&, const Parsed&)>& change)
{
    const Parsed parsed = parse(args, required);
    if (!parsed.error.isEmpty()) {
        env.err << command << ": " << parsed.error << "\n(use " << command << " --help)\n";
        return 2;
    }
    const QString dbPath = env.dataDir + QStringLiteral("/Ulmec.mdb");
    if (!QFileInfo::exists(dbPath)) {
        env.err << "No hay base de datos en " << env.dataDir << " (use init)\n";
        return 1;
    }
    try {
        Database db;
        db.open(dbPath);
        switch (change(ListCopies(db), parsed)) {
        case CopyChange::Done: env.out << "Hecho: " << parsed.options.value("as").trimmed() << '\n'; return 0;
        case CopyChange::Unchanged: env.out << "Sin cambios: el nombre es el mismo\n"; return 0;
        case CopyChange::NameTaken: env.err << "El nombre ya existe: " << parsed.options.value("as").trimmed() << '\n'; return 1;
        case CopyChange::NoRows: env.err << "El elemento no tiene filas grabadas\n"; return 1;
        }
    } catch (const DbError& error) {
        env.err << error.description() << '\n';
    }
    return 1;
}

ListKey listKey(const Parsed& p)
{
    return {p.options.value("client"), p.options.value("site"), p.options.value("sector"), p.options.value("list")};
}

int copyList(const QStringList& args, CliEnv& env)
{
    return run(QStringLiteral("copy-list"), args, {"client", "site", "sector", "list", "as"}, env,
               [](const ListCopies& copies, const Parsed& p) {
                   const QString name = p.options.value("as").trimmed();
                   return p.rename ? copies.renameList(listKey(p), name) : copies.copyList(listKey(p), name);
               });
}

int copyElement(const QStringList& args, CliEnv& env)
{
    return run(QStringLiteral("copy-element"), args,
               {"client", "site", "sector", "list", "element", "number", "plan", "as"}, env,
               [](const ListCopies& copies, const Parsed& p) {
                   const ElementKey key{listKey(p), p.options.value("element"), p.options.value("number"),
                                        p.options.value("plan")};
                   const QString name = p.options.value("as").trimmed();
                   return p.rename ? copies.renameElement(key, name) : copies.copyElement(key, name);
               });
}

} // namespace

void addCopyCommands(std::vector<CliCommand>& commands)
{
    commands.push_back(
        {QStringLiteral("copy-list"), QStringLiteral("copia o renombra una cartavarra en el mismo frente"),
         QStringLiteral("copy-list --client CODIGO --site CODIGO --sector FRENTE --list LISTA --as NOMBRE [--rename]\n"
                        "  Copia la cabecera (solo la clave) y todas las filas de la lista con el nombre NOMBRE;\n"
                        "  con --rename cambia el nombre de la lista. Un nombre que ya existe se rechaza.\n"
                        "  Salida 0 hecho; 1 rechazado o error; 2 con argumentos erróneos."),
         copyList});
    commands.push_back(
        {QStringLiteral("copy-element"), QStringLiteral("copia o renombra un elemento dentro de su cartavarra"),
         QStringLiteral("copy-element --client CODIGO --site CODIGO --sector FRENTE --list LISTA --element ELEMENTO\n"
                        "             --number NUMERO --plan PLANO --as NOMBRE [--rename]\n"
                        "  Copia las filas del elemento con el nombre NOMBRE y el número 1 (mismo plano y filas);\n"
                        "  con --rename cambia nombre y número del elemento. Un elemento que ya existe se rechaza.\n"
                        "  Salida 0 hecho; 1 rechazado o error; 2 con argumentos erróneos."),
         copyElement});
}

} // namespace cv
