// Bad input for the database imports: every case gets one clear message that
// names the file, nothing crashes or hangs, and the main database is left
// exactly as it was.
#include "ImportTestSupport.h"

#include "data/Database.h"

#include <QDir>
#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {

// One bad-input case: the file name to use, how to create that file at a path, and the exact
// message the import must report.
struct BadFile {
    const char* name;
    std::function<void(const QString& path, Installation& sender)> make;
    const char* message;
};

// Returns up to size bytes from the start of the file, or an empty array when it cannot be opened.
// It is used to build the truncated copies.
QByteArray head(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// Throws on an open failure or a short write, so a case never goes on with a half-written file.
void write(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write");
}

QString accessFixture(const char* name) { return QDir(QStringLiteral(CV_ACCESS_FIXTURES)).filePath(QString::fromLatin1(name)); }

} // namespace

TEST(BadImport, EachBadFileGetsAClearMessageAndChangesNothing)
{
    // The sender exports one real list to bueno. The cut and sinlista cases are built from that
    // file.
    Installation sender;
    fillSender(sender);
    const QString good = sender.folder.file("/bueno");
    sender.exportList(ListKey{"C1", "5", "Unico", "Losa 1"}, good);

    const std::vector<BadFile> cases = {
        {"vacio", [](const QString& p, Installation&) { write(p, {}); }, "El archivo vacio está vacío"},
        {"notas.txt", [](const QString& p, Installation&) { write(p, "ITEMS\nVIGAS\n"); },
         "El archivo notas.txt no es una base de datos de Cartavarra"},
        {"cortado", [&](const QString& p, Installation&) { write(p, head(good, 1024)); },
         "El archivo cortado está dañado o no es una base de datos"},
        {"ajena.db",
         [](const QString& p, Installation&) {
             // A database with one unrelated table and no Empresas table.
             Database other;
             other.open(p, Database::Mode::ReadWrite, true);
             other.exec("Create Table Clientes (Id integer)");
         },
         "Al archivo ajena.db le falta la tabla Empresas; no es un archivo de Cartavarra"},
        {"sinlista",
         [&](const QString& p, Installation&) {
             // A valid export copy with every Lista and ListaD row deleted, so it has structure
             // but no list.
             QFile::copy(good, p);
             Database exchange;
             exchange.open(p);
             exchange.exec("Delete From Lista");
             exchange.exec("Delete From ListaD");
         },
         "El archivo sinlista no trae ninguna Cartavarra de la obra Torre Norte"},
        {"carpeta", [](const QString& p, Installation&) { QDir().mkpath(p); }, "No se puede leer el archivo carpeta"},
        {"no-existe", [](const QString&, Installation&) {}, "No se puede leer el archivo no-existe"},
        {"nwind.mdb", [](const QString& p, Installation&) { QFile::copy(accessFixture("nwind.mdb"), p); },
         "Al archivo nwind.mdb le falta la tabla Empresas; no es un archivo de Cartavarra"},
        {"cortado.mdb", [](const QString& p, Installation&) { write(p, head(accessFixture("nwind.mdb"), 1507328)); },
         "El archivo cortado.mdb está dañado o incompleto; no se puede leer"},
    };

    Installation receiver;
    // A snapshot of the receiver's data; after every case it must still be identical.
    const QStringList before = receiver.everything();
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The .mdb cases are skipped when the Access fixture is absent, while the other cases
        // still run.
        if (QString(bad.name).endsWith(".mdb") && !QFile::exists(accessFixture("nwind.mdb")))
            continue;
        const QString path = sender.folder.file(QStringLiteral("/") + bad.name);
        bad.make(path, sender);
        // The answer is queued before the import, and its text must equal the message the import
        // shows for this case.
        receiver.dialogs.answerMessage(Answer::Ok, QString::fromUtf8(bad.message));
        const ImportTally tally = receiver.imports().importFile(path);
        // Nothing is merged, and the single reported problem is the expected message, shown with
        // an error icon.
        EXPECT_EQ(tally.merged(), 0);
        EXPECT_EQ(tally.problems, QStringList{QString::fromUtf8(bad.message)});
        EXPECT_EQ(receiver.dialogs.messages().back().icon, Icon::Error);
        EXPECT_EQ(receiver.everything(), before);
    }
    // No dialog met an unexpected text, and no queued answer was left unused.
    EXPECT_EQ(receiver.dialogs.failures(), QStringList());
    EXPECT_EQ(receiver.dialogs.pending(), 0);
}

TEST(BadImport, AMissingFolderOrOneWithoutFilesIsSaidSo)
{
    Installation receiver;
    // The message shows the path with native separators, so the expected text is built the same
    // way.
    receiver.dialogs.answerMessage(Answer::Ok, "No se encuentra la carpeta " + QDir::toNativeSeparators(receiver.folder.file("/nada")));
    EXPECT_EQ(receiver.imports().importFolder(receiver.folder.file("/nada")).merged(), 0);
    // vacia holds only a subfolder, which still counts as having no files to import.
    QDir(receiver.folder.path()).mkpath("vacia/sub");
    receiver.dialogs.answerMessage(Answer::Ok, "La carpeta " + QDir::toNativeSeparators(receiver.folder.file("/vacia")) +
                                                   " no tiene archivos para importar");
    EXPECT_EQ(receiver.imports().importFolder(receiver.folder.file("/vacia")).merged(), 0);
    EXPECT_EQ(receiver.dialogs.failures(), QStringList());
}

TEST(BadImport, AnotherDatabaseThatIsNotOneIsSaidSoWithoutTheDoneMessage)
{
    Installation receiver;
    // A text file with an .mdb name must be rejected as not being a database.
    receiver.folder.write("/otra.mdb", "no soy una base de datos");
    receiver.dialogs.answerMessage(Answer::Ok, "El archivo otra.mdb no es una base de datos de Cartavarra");
    EXPECT_EQ(receiver.imports().importDatabase(receiver.folder.file("/otra.mdb")).merged(), 0);
    if (QFile::exists(accessFixture("nwind.mdb"))) {
        // Through importDatabase the check names the missing Lista table, while importFile names
        // Empresas for the same file.
        receiver.dialogs.answerMessage(Answer::Ok, "Al archivo nwind.mdb le falta la tabla Lista; no es un archivo de Cartavarra");
        EXPECT_EQ(receiver.imports().importDatabase(accessFixture("nwind.mdb")).merged(), 0);
    }
    EXPECT_EQ(receiver.dialogs.pending(), 0);
    EXPECT_EQ(receiver.dialogs.failures(), QStringList());
}
