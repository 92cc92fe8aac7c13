/*
 * Runs a text script of actions against the windows of a scripted session. run splits the script
 * into lines and each line into words with split, hands each word list to runLine, and turns the
 * first fault into a result that it reports on the error sink with its line number. runLine queues
 * dialog answers in ScriptedDialogs, finds the window holding a named control through the host's
 * lookup order and calls its user events, and prints inspected state through the dialogs' note,
 * which reaches the output sink. The start callback runs once before the first window action, and
 * the context clock advances only with wait.
 */
#include "forms/ScriptRunner.h"

#include "data/Csv.h"
#include "data/MainDatabase.h"
#include "data/ReadOnlyQuery.h"
#include "forms/FormModel.h"
#include "forms/ScriptHost.h"
#include "forms/ScriptedDialogs.h"
#include "grid/Sheet.h"

#include <QCoreApplication>

namespace cv {

namespace {
struct ScriptFault : std::runtime_error {
    explicit ScriptFault(const QString& text) : std::runtime_error(text.toStdString()) {}
};

int toInt(const QString& word, const QString& what)
{
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok)
        throw ScriptFault(QStringLiteral("%1 debe ser un número entero: %2").arg(what, word));
    return value;
}

void need(const QStringList& words, int count, const QString& usage)
{
    // The count is exact and includes the action word: set takes 3 words, so extra words fail as
    // well.
    if (words.size() != count)
        throw ScriptFault(QStringLiteral("uso: ") + usage);
}
} // namespace

ScriptRunner::ScriptRunner(AppContext& context, ScriptedDialogs& dialogs, ScriptHost& host, std::function<void()> start)
    : m_context(context), m_dialogs(dialogs), m_host(host), m_start(std::move(start))
{
    // Sinks that discard, used until the caller sets others.
    m_out = [](const QString&) {};
    m_err = [](const QString&) {};
    const QDateTime base = QDateTime::currentDateTime();
    // The session's clock is frozen at construction and moves only by m_clockOffsetMs, which wait
    // raises; after wait 3 it reads base + 3000 ms. The lambda captures this, so the runner must
    // outlive any use of the clock.
    m_context.clock = [this, base] { return base.addMSecs(m_clockOffsetMs); };
}

QStringList ScriptRunner::split(const QString& line, QString* error)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character as is, except that backslash n
            // gives a newline.
            if (c == u'\\' && i + 1 < line.size()) {
                const QChar next = line[++i];
                word += next == u'n' ? QChar(u'\n') : next;
            } else if (c == u'"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == u'"') {
            // A quote starts or continues a word, so an empty pair of quotes gives an empty word,
            // and a quoted part glued to letters joins them into one word.
            quoted = true;
            inWord = true;
        } else if (c == u'#' && !inWord) {
            break;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote sets the error but the words read so far are still returned; run stops on
    // the error.
    if (quoted && error)
        *error = QStringLiteral("comillas sin cerrar");
    if (inWord)
        words << word;
    // Example: set Nombre "Ana Ruiz" # x gives set, Nombre and Ana Ruiz.
    return words;
}

void ScriptRunner::print(const QString& line)
{
    m_dialogs.note(line);
}

void ScriptRunner::ensureStarted()
{
    if (m_started)
        return;
    // Set before the call, so the callback runs once, on the first window action; answer, input,
    // file, progress and locale lines do not trigger it.
    m_started = true;
    if (m_start)
        m_start();
}

FormModel* ScriptRunner::windowWith(const QString& control) const
{
    // The current window is searched first, so a name found in several windows resolves to the
    // newest of them.
    for (FormModel* form : m_host.lookupOrder())
        if (form->has(control))
            return form;
    throw ScriptFault(QStringLiteral("ninguna ventana abierta tiene el control %1 (abiertas: %2)")
                          .arg(control, m_host.openWindows().join(QStringLiteral(", "))));
}

FormModel* ScriptRunner::windowWithGrid(const QString& grid) const
{
    for (FormModel* form : m_host.lookupOrder())
        if (form->has(grid) && form->control(grid).kind() == ControlKind::Grid)
            return form;
    throw ScriptFault(QStringLiteral("ninguna ventana abierta tiene la grilla %1").arg(grid));
}

void ScriptRunner::runLine(const QStringList& w, int lineNumber)
{
    Q_UNUSED(lineNumber);
    const QString action = w.first().toLower();

    // Answers are queued before the box they answer appears.
    if (action == u"answer") {
        need(w, 2, QStringLiteral("answer Sí|No|Cancelar|Aceptar"));
        const auto answer = answerFromName(w[1]);
        if (!answer)
            throw ScriptFault(QStringLiteral("respuesta desconocida: ") + w[1]);
        m_dialogs.answerMessage(*answer);
        return;
    }
    if (action == u"input" || action == u"file") {
        need(w, 2, action + QStringLiteral(" \"texto\" | ") + action + QStringLiteral(" cancel"));
        // cancel, quoted or not, answers by cancelling, since split removes the quotes.
        const std::optional<QString> value = w[1] == u"cancel" ? std::nullopt : std::optional<QString>(w[1]);
        if (action == u"input")
            m_dialogs.answerInput(value);
        else
            m_dialogs.answerFile(value);
        return;
    }
    if (action == u"progress") {
        need(w, 3, QStringLiteral("progress cancel PASOS"));
        if (w[1] != u"cancel")
            throw ScriptFault(QStringLiteral("uso: progress cancel PASOS"));
        m_dialogs.cancelProgressAt(toInt(w[2], QStringLiteral("los pasos")));
        return;
    }
    if (action == u"locale") {
        need(w, 2, QStringLiteral("locale es_CO"));
        // Once the start callback has run, the script can no longer change the locale.
        if (m_started)
            throw ScriptFault(QStringLiteral("locale va antes de la primera acción sobre las ventanas"));
        m_context.locale = QLocale(w[1]);
        return;
    }

    // Every action below works on windows, so the session is started first.
    ensureStarted();

    if (action == u"open") {
        need(w, 2, QStringLiteral("open Ventana"));
        if (!m_host.open(w[1]))
            throw ScriptFault(QStringLiteral("no existe la ventana ") + w[1]);
    } else if (action == u"set") {
        need(w, 3, QStringLiteral("set Control \"texto\""));
        windowWith(w[1])->userSetText(w[1], w[2]);
    } else if (action == u"pick") {
        need(w, 3, QStringLiteral("pick Control \"entrada\""));
        windowWith(w[1])->userPick(w[1], w[2]);
    } else if (action == u"leave") {
        need(w, 2, QStringLiteral("leave Control"));
        windowWith(w[1])->userLeave(w[1]);
    } else if (action == u"enter") {
        need(w, 2, QStringLiteral("enter Control"));
        windowWith(w[1])->userEnter(w[1]);
    } else if (action == u"key") {
        need(w, 3, QStringLiteral("key Control Enter|Insert|F1|Escape|letra"));
        windowWith(w[1])->userKey(w[1], w[2]);
    } else if (action == u"click") {
        need(w, 2, QStringLiteral("click Control"));
        windowWith(w[1])->userClick(w[1]);
    } else if (action == u"check") {
        need(w, 3, QStringLiteral("check Control 0|1"));
        windowWith(w[1])->userCheck(w[1], toInt(w[2], QStringLiteral("el valor")) != 0);
    } else if (action == u"cell") {
        need(w, 5, QStringLiteral("cell Grilla fila columna \"texto\""));
        windowWithGrid(w[1])->userCellEdit(w[1], toInt(w[2], QStringLiteral("la fila")), toInt(w[3], QStringLiteral("la columna")), w[4]);
    } else if (action == u"cellclick") {
        need(w, 4, QStringLiteral("cellclick Grilla fila columna"));
        windowWithGrid(w[1])->userCellClick(w[1], toInt(w[2], QStringLiteral("la fila")), toInt(w[3], QStringLiteral("la columna")));
    } else if (action == u"rowmenu") {
        // A right click on a row header with rows first..last selected.
        need(w, 4, QStringLiteral("rowmenu Grilla primera última"));
        FormModel* form = windowWithGrid(w[1]);
        // Only the popup record in the context is filled here; nothing runs, and the row is set to
        // the first selected row.
        PopupRecord& popup = m_context.popup;
        popup.window = form->name();
        popup.grid = w[1];
        popup.firstRow = toInt(w[2], QStringLiteral("la fila"));
        popup.lastRow = toInt(w[3], QStringLiteral("la fila"));
        popup.row = popup.firstRow;
    } else if (action == u"show") {
        // Four words read a grid cell; anything else must be exactly two words naming a control.
        if (w.size() == 4) {
            FormModel* form = windowWithGrid(w[1]);
            print(QStringLiteral("show %1 %2 %3 %4").arg(w[1], w[2], w[3],
                quoted(form->cellText(w[1], toInt(w[2], QStringLiteral("la fila")), toInt(w[3], QStringLiteral("la columna"))))));
        } else {
            need(w, 2, QStringLiteral("show Control | show Grilla fila columna"));
            const Control& c = windowWith(w[1])->control(w[1]);
            QString line = QStringLiteral("show %1 %2").arg(w[1], quoted(c.text()));
            // Check and option controls show 1 or 0 in place of their text.
            if (c.kind() == ControlKind::Check || c.kind() == ControlKind::Option)
                line = QStringLiteral("show %1 %2").arg(w[1], c.checked() ? QStringLiteral("1") : QStringLiteral("0"));
            if (!c.enabled())
                line += QStringLiteral(" (deshabilitado)");
            if (!c.visible())
                line += QStringLiteral(" (oculto)");
            print(line);
        }
    } else if (action == u"grid") {
        // Every row of a grid that holds something, its cells joined by '|'.
        need(w, 2, QStringLiteral("grid Grilla"));
        FormModel* form = windowWithGrid(w[1]);
        const Sheet* sheet = form->gridSheet(w[1]);
        if (!sheet)
            throw ScriptFault(QStringLiteral("la grilla %1 no se puede listar").arg(w[1]));
        for (int row = 1; row <= sheet->rowCount(); ++row) {
            QStringList cells;
            bool filled = false;
            for (int column = 1; column <= sheet->columnCount(); ++column) {
                // Cells are read through the window's cellText, not the sheet, so the output is
                // what the window reports; rows whose cells are all empty are skipped. Example:
                // cells a, empty and c in row 3 of G print grid G 3 a||c.
                cells << form->cellText(w[1], row, column);
                filled = filled || !cells.last().isEmpty();
            }
            if (filled)
                print(QStringLiteral("grid %1 %2 %3").arg(w[1]).arg(row).arg(cells.join(u'|')));
        }
    } else if (action == u"caption") {
        need(w, 2, QStringLiteral("caption Ventana"));
        // Found by window name, not through the control lookup.
        FormModel* form = m_host.find(w[1]);
        if (!form)
            throw ScriptFault(QStringLiteral("la ventana %1 no está abierta").arg(w[1]));
        print(QStringLiteral("caption %1 %2").arg(w[1], quoted(form->caption())));
    } else if (action == u"windows") {
        print(QStringLiteral("windows ") + m_host.openWindows().join(u' '));
    } else if (action == u"sql") {
        need(w, 2, QStringLiteral("sql \"select ...\""));
        MainLocation location = MainLocation::of(m_context.appPath, m_context.settings);
        // The location comes from the application path and settings, with its path replaced by the
        // context's main database path.
        location.path = m_context.mainDbPath;
        const QueryResult result = readOnlyQuery(location, w[1]);
        print(QStringLiteral("sql ") + csvLine(result.columns));
        for (const QStringList& row : result.rows)
            print(QStringLiteral("    ") + csvLine(row));
    } else if (action == u"wait") {
        need(w, 2, QStringLiteral("wait segundos"));
        const int seconds = toInt(w[1], QStringLiteral("los segundos"));
        for (int s = 0; s < seconds; ++s) {
            // Each second advances the clock by 1000 ms and then ticks every enabled timer with a
            // positive interval once, whatever that interval is. Example: wait 2 with one such
            // timer gives two ticks.
            m_clockOffsetMs += 1000;
            for (FormModel* form : m_host.lookupOrder())
                for (const auto& control : form->controls())
                    if (control->kind() == ControlKind::Timer && control->interval() > 0 && control->enabled())
                        form->timerTick(control->name());
        }
    } else if (action == u"close") {
        need(w, 2, QStringLiteral("close Ventana"));
        FormModel* form = m_host.find(w[1]);
        if (!form)
            throw ScriptFault(QStringLiteral("la ventana %1 no está abierta").arg(w[1]));
        // A window whose queryClose refuses stays open, and no error is raised.
        m_host.close(form);
    } else {
        throw ScriptFault(QStringLiteral("acción desconocida: ") + w.first());
    }
}

ScriptRunner::Result ScriptRunner::run(const QString& scriptText)
{
    m_dialogs.setSink(m_out);
    const QStringList lines = scriptText.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString error;
        const QStringList words = split(lines[i], &error);
        if (!error.isEmpty()) {
            m_err(QStringLiteral("línea %1: %2").arg(i + 1).arg(error));
            return ScriptError;
        }
        // Blank and comment-only lines give no words and are skipped; messages number lines from
        // 1.
        if (words.isEmpty())
            continue;
        try {
            runLine(words, i + 1);
            // Deletes now the windows that ScriptHost::close scheduled with deleteLater during
            // this line.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const cv::UnexpectedDialog& dialog) {
            m_err(QStringLiteral("línea %1: apareció un cuadro sin respuesta en el guion: %2").arg(i + 1).arg(dialog.line()));
            return UnexpectedDialog;
        } catch (const ScriptFault& fault) {
            m_err(QStringLiteral("línea %1: %2").arg(i + 1).arg(QString::fromStdString(fault.what())));
            return ScriptError;
        } catch (const FormError& fault) {
            m_err(QStringLiteral("línea %1: %2").arg(i + 1).arg(QString::fromStdString(fault.what())));
            return ScriptError;
        } catch (const DbError& fault) {
            m_err(QStringLiteral("línea %1: error de base de datos: %2").arg(i + 1).arg(fault.userText()));
            return Failed;
        }
    }
    for (const QString& failure : m_dialogs.failures())
        m_err(failure);
    // Failures recorded by the dialogs are reported even when answers are left over, and in that
    // case the result is UnexpectedDialog, not Failed.
    if (m_dialogs.pending() > 0) {
        m_err(QStringLiteral("quedaron %1 respuestas del guion sin usar").arg(m_dialogs.pending()));
        return UnexpectedDialog;
    }
    return m_dialogs.failures().isEmpty() ? Ok : Failed;
}

} // namespace cv
