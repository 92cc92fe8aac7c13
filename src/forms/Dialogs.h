#pragma once
// Everything the program says to or asks of the user goes through Dialogs:
// message boxes, input boxes, file and folder choices, the hourglass,
// opening an outside document and showing a document to print. QtDialogs
// shows real boxes; ScriptedDialogs answers from a script and keeps a
// transcript, so whole flows run in tests.
#include "forms/PrintDocument.h"

#include <QString>
#include <memory>
#include <optional>

namespace cv {

enum class Icon { None, Error, Question, Warning, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { None, Ok, Cancel, Yes, No };
enum class FileChoice { Open, Save, Folder };

// A long operation shown with a progress bar and a cancel button, for as
// long as the object lives.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows that `done` of the steps are done and what comes next; false
    // once the user has asked to stop (the caller stops before the next step).
    virtual bool step(int done, const QString& label) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    virtual std::optional<QString> chooseFile(FileChoice kind, const QString& title, const QString& filter = {},
                                              const QString& start = {}) = 0;
    // The hourglass pointer; calls nest.
    virtual void setBusy(bool busy) = 0;
    // Opens a document or address with the system's program (help file, mail).
    virtual bool openExternal(const QString& pathOrUrl) = 0;
    // Shows a document ready to print; the user prints it, saves it as PDF
    // or closes it. Returns when the user is done with it.
    virtual void preview(const PrintDocument& document) = 0;
    // A progress dialog over `total` steps. The default shows nothing and
    // never stops.
    virtual std::unique_ptr<Progress> progress(const QString& title, int total);

    // Convenience for the common OK box.
    void inform(const QString& text, Icon icon = Icon::Information, const QString& title = {})
    {
        message(text, icon, Buttons::Ok, title);
    }
};

// Shows the hourglass for the lifetime of the object, on every way out.
class Hourglass {
public:
    explicit Hourglass(Dialogs& dialogs) : m_dialogs(dialogs) { m_dialogs.setBusy(true); }
    ~Hourglass() { m_dialogs.setBusy(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    Dialogs& m_dialogs;
};

// Words used in transcripts and scripts.
QString iconName(Icon icon);
QString buttonsName(Buttons buttons);
QString answerName(Answer answer);          // "Aceptar", "Cancelar", "Sí", "No"
std::optional<Answer> answerFromName(const QString& name);

} // namespace cv
