/*
 * Runs the production export for one list. SendChecks decide whether the list may go, the
 * annealed-wire offer may add a row, and writeAndHandOver builds the exchange file in a temporary
 * folder, asks for a save path and hands the file over. A DbError thrown inside the try is shown
 * once and returned as Failed; every other way out maps to its own ExportResult. The variant set
 * through setVariant supplies the units notice, a hook run before writing, and which header dates
 * the file carries.
 */
#include "exchange/ExportForProduction.h"

#include "data/Database.h"
#include "data/FileDelivery.h"
#include "exchange/ExchangeWriter.h"
#include "exchange/RevisaAlambreNegro.h"
#include "exchange/SendChecks.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cv {

namespace {

// Only the result is set: path, mailbox and error stay empty and wireAdded false, so callers that
// know of an added row set it afterwards.
ExportOutcome ended(ExportResult result)
{
    ExportOutcome outcome;
    outcome.result = result;
    return outcome;
}

bool samePath(const QString& a, const QString& b)
{
    const QFileInfo left(a), right(b);
    // Existing files are compared by canonical path, so links and ".." segments resolve to one
    // name; a file not yet present falls back to its absolute path. An empty path never counts as
    // a match.
    const QString l = left.exists() ? left.canonicalFilePath() : left.absoluteFilePath();
    const QString r = right.exists() ? right.canonicalFilePath() : right.absoluteFilePath();
    return !l.isEmpty() && l == r;
}

// Longest file name (in bytes) most file systems create, less the working
// database's ".mdb".
constexpr int LongestFileName = 255 - 4;

} // namespace

ExportForProduction::ExportForProduction(const Database& mainDb, QString appPath, QString generalMailbox, Dialogs& dialogs,
                                         QLocale locale, std::function<QDate()> today)
    : m_db(mainDb), m_appPath(std::move(appPath)), m_generalMailbox(std::move(generalMailbox)), m_dialogs(dialogs),
      m_locale(std::move(locale)), m_today(std::move(today))
{
}

// The clock is copied into the lambda, so the date is read anew on each call to m_today rather
// than once at construction.
ExportForProduction::ExportForProduction(const AppContext& context)
    : ExportForProduction(context.mainDb, context.appPath, context.settings.exportMailbox, *context.dialogs, context.locale,
                          [clock = context.clock] { return clock().date(); })
{
}

QString ExportForProduction::templatePath() const { return m_appPath + QStringLiteral("/Envios"); }

ExportOutcome ExportForProduction::run(const ListKey& key, const ExportNames& names)
{
    SendChecks checks(m_db, m_dialogs, key, m_locale);
    checks.setUnitsNotice(m_variant.unitsNotice);
    if (!checks.selectionComplete())
        return ended(ExportResult::Stopped);

    bool wireAdded = false;
    try {
        // The checks short-circuit: the first one answered No ends the run as Declined, and the
        // later ones are never asked.
        if (!checks.weightSummaryAccepted() || !checks.flagsAccepted() || !checks.marksAccepted())
            return ended(ExportResult::Declined);
        // Whatever the offer does, the export goes on; an added row stays even
        // when a hard stop follows.
        wireAdded = RevisaAlambreNegro(m_db, m_dialogs, key);
        // The hard stops come after the wire offer, so a Stopped outcome can still report a row
        // added to the main database.
        if (!checks.noZeroQuantities() || !checks.noZeroDimensions()) {
            ExportOutcome outcome = ended(ExportResult::Stopped);
            outcome.wireAdded = wireAdded;
            return outcome;
        }
        if (m_variant.beforeWriting)
            m_variant.beforeWriting(key);
        ExportOutcome outcome = writeAndHandOver(key, names);
        outcome.wireAdded = wireAdded;
        return outcome;
    } catch (const DbError& error) {
        // The hourglass is gone by now: it lives only inside the steps that write.
        m_dialogs.message(error.description(), Icon::Error, Buttons::Ok);
        ExportOutcome outcome = ended(ExportResult::Failed);
        outcome.error = error.description();
        outcome.wireAdded = wireAdded;
        return outcome;
    }
}

ExportOutcome ExportForProduction::writeAndHandOver(const ListKey& key, const ExportNames& names)
{
    // The hourglass stays up for the whole method, including the save dialog and the closing
    // message.
    Hourglass hourglass(m_dialogs);
    QString fileName = ExchangeFileName(names);
    // Names made only of dropped characters would leave the file without a name.
    if (fileName.isEmpty())
        fileName = QStringLiteral("Cartavarra");
    // The limit is checked on the encoded bytes, not the characters. For example, 130 'ñ' are 130
    // characters but 260 bytes in UTF-8, which is over 251.
    if (QFile::encodeName(fileName).size() > LongestFileName)
        throw DbError(QStringLiteral("No se puede crear el archivo de envío %1: el nombre tiene %2 caracteres y el sistema "
                                     "admite %3 como máximo. Acorte el nombre del cliente, de la obra o de la cartavarra.")
                          .arg(fileName)
                          .arg(fileName.size())
                          .arg(LongestFileName),
                      QStringLiteral("75"));

    // The working files live in a folder of their own inside the application
    // folder: a name built from the user's names can never replace the main
    // database or the template, and the folder goes away on every way out.
    QTemporaryDir work(m_appPath + QStringLiteral("/Envio-XXXXXX"));
    if (!work.isValid())
        throw DbError(QStringLiteral("No se puede crear el archivo de trabajo en %1").arg(m_appPath), QStringLiteral("75"));
    // ExchangeWriter fills the file under the ".mdb" name; the rename below gives it the bare name
    // that the save step copies from.
    const QString workingDatabase = work.filePath(fileName + QStringLiteral(".mdb"));
    const QString workingCopy = work.filePath(fileName);

    ExchangeWriter writer(m_db, templatePath());
    writer.keepStoredHeaderDates(m_variant.storedHeaderDates);
    writer.write(key, workingDatabase, m_today());
    if (!QFile::rename(workingDatabase, workingCopy))
        throw DbError(QStringLiteral("No se puede copiar el archivo %1").arg(workingDatabase), QStringLiteral("75"));

    const QString address = mailbox(key);
    const auto chosen = m_dialogs.chooseFile(FileChoice::Save, QStringLiteral("Guardar Archivo Como"), QString(),
                                             m_appPath + u'/' + fileName);
    // A cancelled or empty choice returns here, and QTemporaryDir still removes the working folder
    // and its file.
    if (!chosen || chosen->isEmpty())
        return ended(ExportResult::Cancelled);
    const QString target = QFileInfo(*chosen).absoluteFilePath();
    // The main database or the template must never be the target, since delivering there would
    // overwrite one of them.
    if (samePath(target, m_db.path()) || samePath(target, templatePath()))
        throw DbError(QStringLiteral("No se puede guardar el envío sobre %1").arg(target), QStringLiteral("75"));
    deliverFile(workingCopy, target);

    ExportOutcome outcome = ended(ExportResult::Sent);
    outcome.path = target;
    outcome.mailbox = address;
    m_dialogs.message(QStringLiteral("Para enviar a Korvel Ulmec el archivo ") + target
                          + QStringLiteral(" Por favor cree un correo electronico con destino a ") + outcome.mailbox
                          + QStringLiteral(" y adjuntelo"),
                      Icon::Warning, Buttons::Ok);
    return outcome;
}

QString ExportForProduction::mailbox(const ListKey& key) const
{
    // When the site has no department row, or its Correo is empty, the general mailbox is used
    // instead.
    const QString address = m_db.scalar(QStringLiteral("Select Departamentos.Correo From Obras Inner Join Departamentos "
                                                       "On Obras.Departamento = Departamentos.Nombre "
                                                       "Where Obras.Empresa = ? And Obras.Codigo = ?"),
                                        {key.client, key.site})
                                .toString();
    return address.isEmpty() ? m_generalMailbox : address;
}

} // namespace cv
