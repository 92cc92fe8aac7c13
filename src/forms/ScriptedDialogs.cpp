/*
 * Implements the queued dialogs. Each message, input or file request takes the front queued entry,
 * which must be of the same kind, and writes a transcript line that ends in the answer given. When
 * the queue is empty or its front entry is of another kind, take() notes the line and throws, and
 * the entry stays queued. Mismatches that do not stop the flow, such as a wrong expected text or
 * an answer the buttons cannot give, are recorded as failures. Only the next progress dialog gets
 * the cancel step set by cancelProgressAt, because progress() resets it.
 */
#include "forms/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace cv {

// Backslashes are doubled first, so the backslashes added afterwards for quotes and line breaks
// are not doubled again; for example a"b plus a line break becomes "a\"b\n".
QString quoted(const QString& text)
{
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n', QStringLiteral("\\n"));
    out.remove(u'\r');
    return u'"' + out + u'"';
}

// A message entry carries its answer and an optional expected text; its text field stays empty.
void ScriptedDialogs::answerMessage(Answer answer, std::optional<QString> expectedText)
{
    m_queue.push_back(Entry{Kind::Message, answer, std::nullopt, std::move(expectedText)});
}

// For input and file entries the Ok answer is only a filler: the text, or nullopt for a cancel, is
// what the dialog returns.
void ScriptedDialogs::answerInput(std::optional<QString> text)
{
    m_queue.push_back(Entry{Kind::Input, Answer::Ok, std::move(text), std::nullopt});
}

void ScriptedDialogs::answerFile(std::optional<QString> path)
{
    m_queue.push_back(Entry{Kind::File, Answer::Ok, std::move(path), std::nullopt});
}

void ScriptedDialogs::note(const QString& line)
{
    m_transcript << line;
    if (m_sink)
        m_sink(line);
}

// On a mismatch the queue is left as it was, so the transcript line with its no-answer mark is the
// only trace before the throw.
ScriptedDialogs::Entry ScriptedDialogs::take(Kind kind, const QString& line)
{
    if (m_queue.empty() || m_queue.front().kind != kind) {
        note(line + QStringLiteral(" -> (sin respuesta en el guion)"));
        throw UnexpectedDialog(line);
    }
    Entry entry = m_queue.front();
    m_queue.pop_front();
    return entry;
}

Answer ScriptedDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    // The message is recorded before take(), so a box that throws is still listed in messages().
    m_messages.push_back(ShownMessage{text, icon, buttons, title});
    const QString line = QStringLiteral("message %1 %2 %3").arg(iconName(icon), buttonsName(buttons), quoted(text));
    Entry entry = take(Kind::Message, line);
    if (entry.expected && *entry.expected != text)
        m_failures << QStringLiteral("se esperaba el mensaje %1 y apareció %2").arg(quoted(*entry.expected), quoted(text));

    Answer answer = entry.answer;
    // Which answers the buttons allow: an OK box takes Ok or None, OkCancel also takes Cancel,
    // YesNo takes only Yes or No, and YesNoCancel takes anything but Ok.
    const bool fits = [&] {
        switch (buttons) {
        case Buttons::Ok: return answer == Answer::Ok || answer == Answer::None;
        case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel || answer == Answer::None;
        case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
        case Buttons::YesNoCancel: return answer != Answer::Ok;
        }
        return false;
    }();
    if (!fits) {
        m_failures << QStringLiteral("la respuesta %1 no es posible en %2").arg(answerName(answer), quoted(text));
        // A disallowed answer is recorded as a failure and replaced: Cancel on a YesNo box becomes
        // No, and Yes on an OK box becomes Ok.
        answer = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::No : Answer::Ok;
    }
    // Closing an OK box is the same as pressing OK.
    if (answer == Answer::None && buttons == Buttons::Ok)
        answer = Answer::Ok;
    // The transcript shows the answer actually returned, after both replacements.
    note(line + QStringLiteral(" -> ") + answerName(answer));
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    // The default text is only written to the transcript; the queued text is returned in its
    // place.
    const QString line = QStringLiteral("input %1 %2 %3").arg(quoted(prompt), quoted(title), quoted(defaultText));
    Entry entry = take(Kind::Input, line);
    note(line + QStringLiteral(" -> ") + (entry.text ? quoted(*entry.text) : QStringLiteral("cancel")));
    return entry.text;
}

std::optional<QString> ScriptedDialogs::chooseFile(FileChoice kind, const QString& title, const QString& filter,
                                                   const QString& start)
{
    Q_UNUSED(filter);
    Q_UNUSED(start);
    // The filter and the start folder are not written to the transcript, so a script matches only
    // the kind and the title.
    const QString word = kind == FileChoice::Open ? QStringLiteral("open") : kind == FileChoice::Save ? QStringLiteral("save") : QStringLiteral("folder");
    const QString line = QStringLiteral("file %1 %2").arg(word, quoted(title));
    Entry entry = take(Kind::File, line);
    note(line + QStringLiteral(" -> ") + (entry.text ? quoted(*entry.text) : QStringLiteral("cancel")));
    return entry.text;
}

// m_busy is the nesting depth and does not go below zero on an unmatched false; m_busyCount counts
// every busy=true.
void ScriptedDialogs::setBusy(bool busy)
{
    if (busy) {
        ++m_busy;
        ++m_busyCount;
    } else if (m_busy > 0) {
        --m_busy;
    }
}

// The path is recorded and reported as opened, without opening anything.
bool ScriptedDialogs::openExternal(const QString& pathOrUrl)
{
    m_opened << pathOrUrl;
    note(QStringLiteral("open-external ") + quoted(pathOrUrl));
    return true;
}

void ScriptedDialogs::preview(const PrintDocument& document)
{
    m_previews.push_back(document);
    QString line = QStringLiteral("preview ") + quoted(document.title);
    if (!m_previewFolder.isEmpty()) {
        // The file keeps the name from the document's own PDF path: a pdfPath of "/tmp/x/inf.pdf"
        // with the folder "out" is written to "out/inf.pdf".
        const QString path = m_previewFolder + u'/' + QFileInfo(document.pdfPath).fileName();
        QDir().mkpath(m_previewFolder);
        if (writeDocumentPdf(document, path)) {
            line += QStringLiteral(" -> ") + quoted(path);
        } else {
            line += QStringLiteral(" -> no se pudo escribir ") + quoted(path);
            m_failures << QStringLiteral("no se pudo escribir el informe %1").arg(quoted(path));
        }
    }
    note(line);
}

namespace {
class ScriptedProgress : public Progress {
public:
    ScriptedProgress(ScriptedDialogs& dialogs, std::optional<int> cancelAt) : m_dialogs(dialogs), m_cancelAt(cancelAt) {}
    // With cancelAt 3, steps 1 and 2 return true, and step 3 notes the cancel and returns false.
    // Every later step returns false without another note.
    bool step(int done, const QString& label) override
    {
        if (m_cancelled)
            return false;
        if (m_cancelAt && done >= *m_cancelAt) {
            m_cancelled = true;
            m_dialogs.note(QStringLiteral("progress cancel ") + quoted(label));
            return false;
        }
        return true;
    }

private:
    ScriptedDialogs& m_dialogs;
    std::optional<int> m_cancelAt;
    bool m_cancelled = false;
};
} // namespace

std::unique_ptr<Progress> ScriptedDialogs::progress(const QString& title, int total)
{
    // The cancel step is handed to this dialog and then cleared, so later progress dialogs run to
    // the end.
    note(QStringLiteral("progress %1 %2").arg(quoted(title)).arg(total));
    auto progress = std::make_unique<ScriptedProgress>(*this, m_cancelAt);
    m_cancelAt.reset();
    return progress;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const ShownMessage& m : m_messages)
        texts << m.text;
    return texts;
}

} // namespace cv
