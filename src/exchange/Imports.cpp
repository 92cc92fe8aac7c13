/*
 * Imports exchange data into the main database through ListMerge, from one file, from every file
 * in a folder, or from each list of another database. Every merge result goes through note into an
 * ImportTally, which gathers the outcomes, the problems, the new list names and the new client
 * names. Each choose method asks for a path and returns an empty tally on cancel; each import
 * method does the work for a path it is given. The folder and database imports show a Progress
 * that can be cancelled between merges.
 */
#include "exchange/Imports.h"

#include "data/Database.h"
#include "exchange/SourceDatabase.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace cv {

namespace {

const QString ImportTitle = QStringLiteral("Importar Cartavarra");

// The canonical path resolves links and dot segments but is empty for a file that does not exist,
// so the absolute path is used instead. Two names of one existing file therefore compare equal.
QString sameFile(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

// Where the open dialog of the other-database import starts: the program
// folders of the earlier edition, else the folder Windows redirects their
// writes to.
QString earlierEditionFolder()
{
    // The folders are tried in order and the first one that exists wins; when neither exists,
    // LOCALAPPDATA is used, and the home folder when that is unset.
    for (const char* folder : {"C:\\Archivos de programa\\Cartavarra", "C:\\Program Files (x86)\\Cartavarra"})
        if (QDir(QString::fromLatin1(folder)).exists())
            return QString::fromLatin1(folder);
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (!local.isEmpty())
        return local + QStringLiteral("\\VirtualStore");
    return QDir::homePath();
}

} // namespace

int ImportTally::merged() const
{
    int count = 0;
    for (const MergeOutcome& o : outcomes)
        count += o.result == MergeResult::Merged;
    return count;
}

int ImportTally::duplicates() const
{
    int count = 0;
    for (const MergeOutcome& o : outcomes)
        count += o.result == MergeResult::Duplicate;
    return count;
}

// The date is a function, so each merge gets the date at the moment it runs.
Imports::Imports(const Database& mainDb, QStringList lengthItemCodes, Dialogs& dialogs, QString appPath,
                 std::function<QDate()> today)
    : m_db(mainDb), m_lengthItemCodes(std::move(lengthItemCodes)), m_dialogs(dialogs), m_appPath(std::move(appPath)),
      m_today(std::move(today))
{
}

// The clock is captured by value, so the lambda does not depend on the context living on.
Imports::Imports(const AppContext& context)
    : Imports(context.mainDb, context.settings.lengthItemCodes, *context.dialogs, context.appPath,
              [clock = context.clock] { return clock().date(); })
{
}

// Every outcome is kept. Only Refused adds a problem, and only Merged adds its list name, plus the
// new client's name when it has one.
void Imports::note(const MergeOutcome& outcome, ImportTally& tally)
{
    tally.outcomes.push_back(outcome);
    if (outcome.result == MergeResult::Refused)
        tally.problems << outcome.problem;
    if (outcome.result == MergeResult::Merged) {
        tally.newLists << outcome.key.list;
        if (!outcome.newClientName.isEmpty())
            tally.newClients << outcome.newClientName;
    }
}

void Imports::mergeFile(const QString& path, const MergeOptions& options, ImportTally& tally, const QString& after)
{
    const QString name = QFileInfo(path).fileName();
    MergeOutcome outcome;
    // A DbError while opening or merging becomes a fresh outcome carrying the error's text as its
    // problem.
    try {
        const std::unique_ptr<SourceDatabase> source = openSourceDatabase(path);
        outcome = ListMerge(m_db, m_lengthItemCodes, m_dialogs, m_today).merge(*source, name, options);
    } catch (const DbError& error) {
        outcome = MergeOutcome{};
        outcome.problem = error.description();
    }
    note(outcome, tally);
    if (outcome.result == MergeResult::Refused)
        m_dialogs.message(outcome.problem + after, Icon::Error, Buttons::Ok);
}

ImportTally Imports::chooseFile()
{
    const std::optional<QString> path = m_dialogs.chooseFile(FileChoice::Open, ImportTitle, {}, m_appPath);
    if (!path)
        return {};
    return importFile(*path);
}

ImportTally Imports::chooseFolder()
{
    const std::optional<QString> folder =
        m_dialogs.chooseFile(FileChoice::Folder, QStringLiteral("Por Favor Indique la Carpeta de los Archivos"), {}, m_appPath);
    if (!folder)
        return {};
    return importFolder(*folder);
}

ImportTally Imports::chooseDatabase()
{
    const std::optional<QString> path = m_dialogs.chooseFile(FileChoice::Open, ImportTitle, {}, earlierEditionFolder());
    if (!path)
        return {};
    return importDatabase(*path);
}

// A single file also merges meshes and shapes; files imported from a folder use the default
// options.
ImportTally Imports::importFile(const QString& path)
{
    ImportTally tally;
    MergeOptions options;
    options.meshesAndShapes = true;
    mergeFile(path, options, tally);
    return tally;
}

ImportTally Imports::importFolder(const QString& folder)
{
    ImportTally tally;
    const QDir dir(folder);
    // An empty path or a missing folder is recorded as a problem and shown, and nothing is merged.
    if (folder.isEmpty() || !dir.exists()) {
        const QString text = QStringLiteral("No se encuentra la carpeta %1").arg(QDir::toNativeSeparators(folder));
        tally.problems << text;
        m_dialogs.message(text, Icon::Error, Buttons::Ok);
        return tally;
    }
    // Every file, whatever its name; sub-folders are not files. The program's
    // own database is never a file to import.
    const QString mainDb = sameFile(m_db.path());
    QFileInfoList files;
    // Hidden and system files are included, sorted by name without regard to case; only the main
    // database itself is left out.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase))
        if (sameFile(file.absoluteFilePath()) != mainDb)
            files << file;
    if (files.isEmpty()) {
        const QString text = QStringLiteral("La carpeta %1 no tiene archivos para importar").arg(QDir::toNativeSeparators(folder));
        tally.problems << text;
        m_dialogs.message(text, Icon::Information, Buttons::Ok);
        return tally;
    }
    const std::unique_ptr<Progress> progress = m_dialogs.progress(ImportTitle, static_cast<int>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        // The step is taken before each file. When it returns false the import stops, the
        // remaining files are not merged, and earlier results stay in the tally.
        if (!progress->step(i, QStringLiteral("Importando %1 (%2 de %3)").arg(files[i].fileName()).arg(i + 1).arg(files.size()))) {
            tally.cancelled = true;
            break;
        }
        // With 3 files, the first two get the "next file" note and the last gets none.
        const QString after = i + 1 < files.size() ? QStringLiteral("\nSe sigue con el siguiente archivo.") : QString();
        mergeFile(files[i].absoluteFilePath(), MergeOptions{}, tally, after);
    }
    // The final step is taken only when the import ran to the end.
    if (!tally.cancelled)
        progress->step(static_cast<int>(files.size()), QStringLiteral("Terminado"));
    return tally;
}

ImportTally Imports::importDatabase(const QString& path)
{
    ImportTally tally;
    const QString name = QFileInfo(path).fileName();
    std::unique_ptr<SourceDatabase> source;
    std::vector<QStringList> lists;
    try {
        source = openSourceDatabase(path);
        // A file without a Lista table is treated like an open error: it is recorded, shown, and
        // nothing is merged.
        if (!source->hasTable(QStringLiteral("Lista")))
            throw DbError(QStringLiteral("Al archivo %1 le falta la tabla Lista; no es un archivo de Cartavarra").arg(name));
        lists = source->distinct(QStringLiteral("Lista"), {QStringLiteral("Cliente"), QStringLiteral("Obra"), QStringLiteral("Lista")});
    } catch (const DbError& error) {
        tally.problems << error.description();
        m_dialogs.message(error.description(), Icon::Error, Buttons::Ok);
        return tally;
    }

    // One ListMerge is reused for every list of the source.
    ListMerge merge(m_db, m_lengthItemCodes, m_dialogs, m_today);
    QStringList notMerged;
    const std::unique_ptr<Progress> progress =
        m_dialogs.progress(QStringLiteral("Importar Base de Datos"), static_cast<int>(lists.size()));
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const QStringList& triple = lists[i];
        if (!progress->step(static_cast<int>(i), QStringLiteral("Importando la Cartavarra %1 (%2 de %3)")
                                                     .arg(triple[2]).arg(i + 1).arg(lists.size()))) {
            tally.cancelled = true;
            break;
        }
        MergeOptions options;
        // Each merge is told its client, site and list, taken from the distinct triples of the
        // source's Lista.
        options.given = ListTriple{triple[0], triple[1], triple[2]};
        options.report = m_reportEveryList;
        const MergeOutcome outcome = merge.merge(*source, name, options);
        note(outcome, tally);
        // Refused lists are gathered into a single warning shown at the end, each with its client,
        // site and reason.
        if (outcome.result == MergeResult::Refused)
            notMerged << QStringLiteral("%1 (cliente %2, obra %3): %4").arg(triple[2], triple[0], triple[1], outcome.problem);
    }
    if (!tally.cancelled)
        progress->step(static_cast<int>(lists.size()), QStringLiteral("Terminado"));
    if (!notMerged.isEmpty())
        m_dialogs.message(QStringLiteral("Estas Cartavarras de %1 no se pudieron importar:\n").arg(name) + notMerged.join(u'\n'),
                          Icon::Warning, Buttons::Ok);
    // The closing message is shown in every case, including after a cancel.
    m_dialogs.message(databaseDoneText(), Icon::Information, Buttons::Ok);
    return tally;
}

} // namespace cv
