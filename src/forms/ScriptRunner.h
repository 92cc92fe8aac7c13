#pragma once
// Replays a session from a text script, one action a line, and writes a
// transcript: every message and input box, every `show` and `sql` result.
//   open Form3 | set C "text" | pick C "entry" | leave C | key C Enter
//   click C | check C 0|1 | cell G row col "text" | cellclick G row col
//   answer Sí|No|Cancelar|Aceptar | input "text" | input cancel
//   file "/path" | file cancel | show C | show G row col | sql "select ..."
//   grid G (every filled row of a grid)
//   progress cancel N (the next progress dialog is cancelled after N steps)
//   wait SECONDS (lets the windows' timers run) | locale NAME (before start-up)
//   rowmenu G first last (right click on a row header with a block selected;
//   then `click Mbf` deletes the rows)
#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

struct AppContext;
class ScriptedDialogs;
class ScriptHost;

class ScriptRunner {
public:
    enum Result { Ok = 0, Failed = 1, ScriptError = 2, UnexpectedDialog = 3 };

    // `start` brings the program up (splash, main window, entry window) the
    // first time an action needs it.
    ScriptRunner(AppContext& context, ScriptedDialogs& dialogs, ScriptHost& host, std::function<void()> start);

    Result run(const QString& scriptText);
    void setOutput(std::function<void(const QString&)> out) { m_out = std::move(out); }
    void setErrorOutput(std::function<void(const QString&)> err) { m_err = std::move(err); }

    // Splits a script line into words; "..." keeps blanks, \" and \\ escape,
    // # outside quotes starts a comment.
    static QStringList split(const QString& line, QString* error = nullptr);

private:
    void runLine(const QStringList& words, int lineNumber);
    void ensureStarted();
    class FormModel* windowWith(const QString& control) const;
    class FormModel* windowWithGrid(const QString& grid) const;
    void print(const QString& line);

    AppContext& m_context;
    ScriptedDialogs& m_dialogs;
    ScriptHost& m_host;
    std::function<void()> m_start;
    std::function<void(const QString&)> m_out;
    std::function<void(const QString&)> m_err;
    bool m_started = false;
    qint64 m_clockOffsetMs = 0;
};

} // namespace cv
