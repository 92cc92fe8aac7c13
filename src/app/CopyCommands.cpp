/*
 * Implements copy-list and copy-element, which copy a list or an element in the main database or,
 * with --rename, rename it. Both go through run. First parse collects the options the command
 * requires and keyNameError checks the new name's length. Then the database is opened for writing
 * and the command's change function does the work through ListCopies. The CopyChange result picks
 * the message and exit code; when something is missing, the command's own lookup explains which
 * part of the key is absent.
 */
#include "app/CopyCommands.h"

#include "app/CliDatabase.h"
#include "data/UserText.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "exchange/ListCopies.h"

#include <QFileInfo>
#include <QHash>

namespace cv {

namespace {

// The result of parse: option values keyed by name without the leading dashes, whether --rename
// was given, and the first error found, which is empty when the arguments are acceptable.
struct Parsed {
    QHash<QString, QString> options;
    bool rename = false;
    QString error;
};

// Accepts --rename and each required option once. A repeated option, an unknown word or a stray
// value ends parsing with an error; for example, `--list A --list B` fails at the second --list as
// an unexpected argument.
Parsed parse(const QStringList& args, const QStringList& required)
{
    Parsed parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i].startsWith(QStringLiteral("--")) ? args[i].mid(2) : QString();
        if (name == u"rename") {
            parsed.rename = true;
        } else if (required.contains(name) && !parsed.options.contains(name)) {
            // A value-taking option given as the last argument has no value.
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
    // Every required option must be present; the first one missing is named.
    for (const QString& name : required)
        if (!parsed.options.contains(name)) {
            parsed.error = QStringLiteral("falta --") + name;
            return parsed;
        }
    // The new name must still hold text after it is reduced to one line and trimmed; an --as of
    // only spaces or line breaks is rejected.
    if (oneLineText(parsed.options.value(QStringLiteral("as"))).trimmed().isEmpty())
        parsed.error = QStringLiteral("--as no puede estar vacío");
    return parsed;
}

// Runs one copy or rename on the main database and reports it. `limit` is
// the length the editor's box takes for the new name, `what` names it.
int run(const QString& command, const QStringList& args, const QStringList& required, CliEnv& env, int limit,
        const QString& what, const std::function<CopyChange(const ListCopies&, const Parsed&)>& change,
        const std::function<QString(const Database&, const Parsed&)>& missing)
{
    const Parsed parsed = parse(args, required);
    if (!parsed.error.isEmpty()) {
        env.err << command << ": " << parsed.error << "\n(use " << command << " --help)\n";
        return 2;
    }
    // keyNameError reduces and trims the --as value the same way the change functions do, so the
    // limit applies to the name they pass on.
    if (const auto tooLong = keyNameError(parsed.options.value("as"), limit, what)) {
        env.err << command << ": " << *tooLong << '\n';
        return 2;
    }
    Database db;
    if (!openMainForWriting(env, db, command))
        return 1;
    try {
        // NoRows and Missing share one message. missing reports the first absent part of the key
        // or, when every part exists, the command's own text about the missing rows.
        switch (change(ListCopies(db), parsed)) {
        case CopyChange::Done: env.out << "Hecho: " << parsed.options.value("as").trimmed() << '\n'; return 0;
        case CopyChange::Unchanged: env.out << "Sin cambios: el nombre es el mismo\n"; return 0;
        case CopyChange::NameTaken: env.err << "El nombre ya existe: " << parsed.options.value("as").trimmed() << '\n'; return 1;
        case CopyChange::NoRows:
        case CopyChange::Missing: env.err << command << ": " << missing(db, parsed) << '\n'; return 1;
        }
    } catch (const DbError& error) {
        env.err << command << ": " << error.description() << '\n';
    }
    // Reached after a DbError, and also if change returns a value the switch does not handle.
    return 1;
}

ListKey listKey(const Parsed& p)
{
    return {p.options.value("client"), p.options.value("site"), p.options.value("sector"), p.options.value("list")};
}

ElementKey elementKey(const Parsed& p)
{
    return {listKey(p), p.options.value("element"), p.options.value("number"), p.options.value("plan")};
}

int copyList(const QStringList& args, CliEnv& env)
{
    // copy-list requires the four list-key options and --as; the new name may be up to
    // ListNameLength long.
    return run(QStringLiteral("copy-list"), args, {"client", "site", "sector", "list", "as"}, env, ListNameLength,
               QStringLiteral("la cartavarra"),
               [](const ListCopies& copies, const Parsed& p) {
                   const QString name = oneLineText(p.options.value("as")).trimmed();
                   // --rename switches from copyList to renameList on the same key and name.
                   return p.rename ? copies.renameList(listKey(p), name) : copies.copyList(listKey(p), name);
               },
               [](const Database& db, const Parsed& p) {
                   // When client, site and list all exist, the failure means the list has no rows
                   // to copy.
                   return missingListPart(db, listKey(p)).value_or(QStringLiteral("la cartavarra no tiene filas"));
               });
}

int copyElement(const QStringList& args, CliEnv& env)
{
    // copy-element also needs the element, number and plan options; the new name may be up to
    // ElementNameLength long.
    return run(QStringLiteral("copy-element"), args,
               {"client", "site", "sector", "list", "element", "number", "plan", "as"}, env, ElementNameLength,
               QStringLiteral("el elemento"),
               [](const ListCopies& copies, const Parsed& p) {
                   const QString name = oneLineText(p.options.value("as")).trimmed();
                   return p.rename ? copies.renameElement(elementKey(p), name) : copies.copyElement(elementKey(p), name);
               },
               [](const Database& db, const Parsed& p) {
                   // When every part of the key exists, the failure means the element has no
                   // stored rows.
                   return missingElement(db, elementKey(p)).value_or(QStringLiteral("el elemento no tiene filas grabadas"));
               });
}

} // namespace

void addCopyCommands(std::vector<CliCommand>& commands)
{
    commands.push_back(
        {QStringLiteral("copy-list"), QStringLiteral("copia o renombra una cartavarra en el mismo frente"),
         QStringLiteral("copy-list --client CODIGO --site CODIGO --sector FRENTE --list LISTA --as NOMBRE [--rename]\n"
                        "  Copia la cabecera (solo la clave) y todas las filas de la lista con el nombre NOMBRE;\n"
                        "  con --rename cambia el nombre de la lista. Un nombre que ya existe se rechaza;\n"
                        "  NOMBRE admite 20 caracteres, como el cuadro de la cartavarra.\n"
                        "  Salida 0 hecho; 1 rechazado, inexistente o error; 2 con argumentos erróneos."),
         copyList});
    commands.push_back(
        {QStringLiteral("copy-element"), QStringLiteral("copia o renombra un elemento dentro de su cartavarra"),
         QStringLiteral("copy-element --client CODIGO --site CODIGO --sector FRENTE --list LISTA --element ELEMENTO\n"
                        "             --number NUMERO --plan PLANO --as NOMBRE [--rename]\n"
                        "  Copia las filas del elemento con el nombre NOMBRE y el número 1 (mismo plano y filas);\n"
                        "  con --rename cambia nombre y número del elemento. Un elemento que ya existe se rechaza;\n"
                        "  NOMBRE admite 16 caracteres, como el cuadro del elemento.\n"
                        "  Salida 0 hecho; 1 rechazado, inexistente o error; 2 con argumentos erróneos."),
         copyElement});
}

} // namespace cv
