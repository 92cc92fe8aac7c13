/*
 * Runs the bar list editor's import button on the editor's named controls. FImportar asks one
 * yes/no question and takes one of two branches. importDatabases empties the header boxes, asks
 * for an import kind, runs the matching Imports chooser and adds the new list and client names to
 * the boxes. importFlatFile checks the header and steel quality, reads a flat file, writes the
 * list header and element stubs through writeFlatStubs, and passes the contents to the replay when
 * one is given. It ends with the message from flatImportSummary.
 */
#include "exchange/ImportButton.h"

#include "data/Database.h"
#include "exchange/Imports.h"
#include "forms/FormModel.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace cv {

namespace {

// The control name is a Latin-1 literal; the result is the control's current text.
QString text(const FormModel& editor, const char* name) { return editor.control(QString::fromLatin1(name)).text(); }

// Skips empty names and names the box already lists, so names that are already present are not
// added twice.
void addMissing(Control& box, const QStringList& names)
{
    for (const QString& name : names)
        if (!name.isEmpty() && !box.items().contains(name))
            box.addItem(name);
}

// Returns every non-null Nombre of Empresas in query order; a DbError reaches the caller, which
// catches it and shows it.
QStringList clientNames(const Database& db)
{
    QStringList names;
    QSqlQuery query = db.exec(QStringLiteral("Select Nombre From Empresas Where Nombre Is Not Null"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

void importDatabases(FormModel& editor)
{
    // The boxes start empty, codes included: nothing typed next can go to
    // the list that was open.
    for (const char* name : {"FCliente", "FObra", "FLista", "FFRente", "FCCliente", "FCObra"})
        if (editor.has(QString::fromLatin1(name)))
            editor.control(QString::fromLatin1(name)).setText(QString());
    // The default answer is "1". A cancelled box gives nullopt, which becomes an empty kind: no
    // chooser runs and the tally stays empty.
    const std::optional<QString> answer = editor.dialogs().input(
        QStringLiteral("Para Importar un solo Archivo Digite 1, Para Importar Multiples Archivos Digite 2, Para Importar una "
                       "Base de Datos Digite 3"),
        QStringLiteral("Importar Archivos Planos y Bases de Datos"), QStringLiteral("1"));
    const QString kind = answer.value_or(QString()).trimmed();

    Imports imports(editor.context());
    ImportTally tally;
    if (kind == u"1")
        tally = imports.chooseFile();
    else if (kind == u"2")
        tally = imports.chooseFolder();
    else if (kind == u"3")
        tally = imports.chooseDatabase();
    // The list box is optional on the editor, so new list names are added only when it exists.
    if (editor.has(QStringLiteral("FLista")))
        addMissing(editor.control(QStringLiteral("FLista")), tally.newLists);
    Control& clients = editor.control(QStringLiteral("FCliente"));
    // Only kind 1 keeps the client box and appends to it. Kinds 2 and 3, a cancelled box and any
    // other answer reload the whole client list from the database.
    if (kind == u"1") {
        addMissing(clients, tally.newClients);
        return;
    }
    try {
        clients.setItems(clientNames(editor.context().mainDb));
    } catch (const DbError& error) {
        editor.dialogs().message(error.description(), Icon::Error, Buttons::Ok);
    }
}

bool flatChecks(FormModel& editor)
{
    Dialogs& dialogs = editor.dialogs();
    // The boxes are checked in this order, and the first empty one stops the check with its own
    // message.
    const std::pair<const char*, const char*> required[] = {
        {"FCCliente", "Para poder grabar es necesario que el Cliente este selecionado"},
        {"FCObra", "Para poder grabar es necesario que la Obra este selecionada"},
        {"FLista", "Para poder grabar es necesario que la Cartavarra este digitada"},
    };
    for (const auto& [box, message] : required) {
        if (text(editor, box).isEmpty()) {
            dialogs.message(QString::fromUtf8(message), Icon::Error, Buttons::Ok);
            return false;
        }
    }
    // Each of groups 2, 3 and 4 needs VK60N or A37N ticked. For example, with VK60N2 ticked but
    // neither box of group 3 ticked, the check stops at group 3 with the steel-quality message.
    for (const char* group : {"2", "3", "4"}) {
        const QString w60 = QStringLiteral("VK60N") + QString::fromLatin1(group);
        const QString a37 = QStringLiteral("A37N") + QString::fromLatin1(group);
        if (!editor.control(w60).checked() && !editor.control(a37).checked()) {
            dialogs.message(QStringLiteral("Para poder Importar la lista es indispensable seleccionar la calidad del acero"),
                            Icon::Error, Buttons::Ok);
            return false;
        }
    }
    return true;
}

} // namespace

// The header row and all stubs go into one transaction. Commit is reached only when every
// statement has run without throwing.
int writeFlatStubs(const Database& db, const ListKey& key, const FlatFileContents& contents)
{
    Transaction transaction(db);
    if (!db.exists(QStringLiteral("Select 1 From Lista Where Cliente=? And Obra=? And Frente=? And Lista=?"),
                   {key.client, key.site, key.sector, key.list}))
        db.exec(QStringLiteral("Insert Into Lista (Cliente,Obra,Frente,Lista) Values (?,?,?,?)"),
                {key.client, key.site, key.sector, key.list});
    int written = 0;
    for (const FlatItem& item : contents.items) {
        // The names as the editor's boxes will hold them when its bars are saved.
        const QString element = keyBoxName(item.element, ElementNameLength);
        // The number and the plan both come from the item's identifier but are cut to different
        // lengths: 20 for the number and PlanNameLength for the plan.
        const QString number = keyBoxName(item.identifier, 20);
        const QString plan = keyBoxName(item.identifier, PlanNameLength);
        const ElementKey stub{key, element, number, plan};
        const Where where = stub.where(QStringLiteral("FI"));
        // Two items that reduce to the same names write one stub: the second finds the first's row
        // inside the same transaction and is skipped, so it is not counted.
        if (db.exists(QStringLiteral("Select 1 From ListaD") + where.sql(), where.values()))
            continue;
        // A stub is a type FI row with mark '1' at row 1, and its CantidadE is the item's count.
        db.exec(QStringLiteral("Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Marca,Fila,CantidadE) "
                               "Values ('FI',?,?,?,?,?,?,?,'1',1,?)"),
                {key.client, key.site, key.sector, key.list, element, number, plan, item.count});
        ++written;
    }
    transaction.commit();
    return written;
}

QString flatImportSummary(const QString& fileName, const FlatFileContents& contents)
{
    QString summary = QStringLiteral("Se leyeron %1 barras de %2 elementos del archivo %3; se omitieron %4 líneas")
                          .arg(contents.barsRead)
                          .arg(contents.items.size())
                          .arg(fileName)
                          .arg(contents.skipped.size());
    const std::size_t shown = std::min<std::size_t>(contents.skipped.size(), 10);
    for (std::size_t i = 0; i < shown; ++i)
        summary += QStringLiteral("\nLínea %1: %2").arg(contents.skipped[i].line).arg(contents.skipped[i].reason);
    if (contents.skipped.size() > shown)
        summary += QStringLiteral("\n...");
    return summary;
}

void importFlatFile(FormModel& editor, const FlatBarReplay& replay)
{
    if (!flatChecks(editor))
        return;
    Dialogs& dialogs = editor.dialogs();
    // The hourglass is optional so it can be reset before every message box and is not left
    // showing behind one.
    std::optional<Hourglass> hourglass(std::in_place, dialogs);
    const std::optional<QString> path = dialogs.chooseFile(FileChoice::Open, QStringLiteral("Importar Archivo Plano TALVO"),
                                                           QStringLiteral("Archivos planos (*.txt)"), editor.context().appPath);
    // Cancelling the file dialog ends the import with no message.
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    QString error;
    const FlatFileContents contents = FlatFileReader::readFile(*path, &error);
    // A read error takes priority over the missing-sections message, which appears only when the
    // file had neither an ITEMS nor an ELEMENTOS section.
    if (!error.isEmpty() || (!contents.sawItems && !contents.sawElements)) {
        hourglass.reset();
        dialogs.message(error.isEmpty() ? QStringLiteral("El archivo %1 no tiene las secciones ITEMS y ELEMENTOS de un archivo plano")
                                              .arg(name)
                                        : error,
                        Icon::Error, Buttons::Ok);
        return;
    }
    // The key uses the code boxes for client and site, with the sector and list as typed.
    const ListKey key{text(editor, "FCCliente"), text(editor, "FCObra"), text(editor, "FFRente"), text(editor, "FLista")};
    try {
        writeFlatStubs(editor.context().mainDb, key, contents);
    } catch (const DbError& error) {
        hourglass.reset();
        dialogs.message(error.description(), Icon::Error, Buttons::Ok);
        return;
    }
    // Without a replay, only the header and stubs are written, and the summary reports the bars
    // that were read.
    if (replay)
        replay(editor, key, contents);
    hourglass.reset();
    dialogs.message(flatImportSummary(name, contents), Icon::Information, Buttons::Ok);
}

void FImportar(FormModel& editor, const FlatBarReplay& replay)
{
    const Answer answer = editor.dialogs().message(QStringLiteral("Desea Importar un archivo de Korvel Ulmec"), Icon::Question,
                                                   Buttons::YesNo);
    // Any answer other than Yes takes the flat-file branch.
    if (answer == Answer::Yes)
        importDatabases(editor);
    else
        importFlatFile(editor, replay);
}

} // namespace cv
