#pragma once
// Dialogs answered from a queue, for scripted sessions and tests. Every box
// is written to the transcript; a box whose kind does not match the next
// queued answer, or with no answer queued, stops the flow by throwing
// UnexpectedDialog, so a script or test states every dialog it expects.
#include "forms/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>

namespace cv {

class UnexpectedDialog : public std::runtime_error {
public:
    explicit UnexpectedDialog(const QString& line) : std::runtime_error(line.toStdString()), m_line(line) {}
    const QString& line() const { return m_line; }

private:
    QString m_line;
};

struct ShownMessage {
    QString text;
    Icon icon;
    Buttons buttons;
    QString title;
};

class ScriptedDialogs : public Dialogs {
public:
    // Queue answers in the order the boxes will appear. `expectedText`, when
    // given, must equal the text shown.
    void answerMessage(Answer answer, std::optional<QString> expectedText = std::nullopt);
    void answerInput(std::optional<QString> text);          // nullopt = the user cancels
    void answerFile(std::optional<QString> path);
    // The user presses the next progress dialog's cancel button once
    // `done` of its steps are done.
    void cancelProgressAt(int done) { m_cancelAt = done; }

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> chooseFile(FileChoice kind, const QString& title, const QString& filter = {},
                                      const QString& start = {}) override;
    void setBusy(bool busy) override;
    bool openExternal(const QString& pathOrUrl) override;
    // Records the document; with a preview folder set it is also written
    // there as PDF (under the name of its own PDF path), as a scripted
    // session's stand-in for printing.
    void preview(const PrintDocument& document) override;
    void setPreviewFolder(const QString& folder) { m_previewFolder = folder; }
    // Written to the transcript as `progress "title" total`, and a cancel as
    // `progress cancel "label"`.
    std::unique_ptr<Progress> progress(const QString& title, int total) override;

    // Every transcript line so far; a sink, when set, also receives each line.
    const QStringList& transcript() const { return m_transcript; }
    void setSink(std::function<void(const QString&)> sink) { m_sink = std::move(sink); }
    void note(const QString& line);

    const std::vector<ShownMessage>& messages() const { return m_messages; }
    QStringList messageTexts() const;
    const QStringList& opened() const { return m_opened; }
    const std::vector<PrintDocument>& previews() const { return m_previews; }
    // Mismatches between a queued expectation and what was shown.
    const QStringList& failures() const { return m_failures; }
    int pending() const { return static_cast<int>(m_queue.size()); }
    int busyDepth() const { return m_busy; }
    int busyCount() const { return m_busyCount; }

private:
    enum class Kind { Message, Input, File };
    struct Entry {
        Kind kind;
        Answer answer = Answer::Ok;
        std::optional<QString> text;
        std::optional<QString> expected;
    };
    Entry take(Kind kind, const QString& line);

    std::deque<Entry> m_queue;
    QStringList m_transcript;
    QStringList m_failures;
    QStringList m_opened;
    std::vector<ShownMessage> m_messages;
    std::vector<PrintDocument> m_previews;
    QString m_previewFolder;
    std::function<void(const QString&)> m_sink;
    int m_busy = 0;
    int m_busyCount = 0;
    std::optional<int> m_cancelAt;
};

// A text quoted for transcripts: "..." with inner quotes and line breaks escaped.
QString quoted(const QString& text);

} // namespace cv
