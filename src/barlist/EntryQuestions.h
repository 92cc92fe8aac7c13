#pragma once
// The questions on limits (a bar over 12 m, the transport and fabrication
// limits) are asked once per entry. One typed mark can reach the same
// question by several steps: the mark's own 12 m question and then the
// dimension's, the limits at the end of the dimensions and again for the row
// the mark filled. The user answered it the first time; a repeat takes that
// answer without showing the box again.
//
// An entry is one edit the user makes (a bar cell, a dimension value, Enter
// in the dimension grid), with everything it sets off. Scopes nest: only the
// outermost starts a fresh entry.
#include "forms/Dialogs.h"

#include <QHash>

namespace cv {

class EntryQuestions : public Dialogs {
public:
    explicit EntryQuestions(Dialogs*& dialogs) : m_dialogs(dialogs) {}

    // Shown once per entry and text; a repeat returns the first answer.
    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;
    // The rest goes straight through.
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return m_dialogs->input(prompt, title, defaultText);
    }
    std::optional<QString> chooseFile(FileChoice kind, const QString& title, const QString& filter = {},
                                      const QString& start = {}) override
    {
        return m_dialogs->chooseFile(kind, title, filter, start);
    }
    void setBusy(bool busy) override { m_dialogs->setBusy(busy); }
    bool openExternal(const QString& pathOrUrl) override { return m_dialogs->openExternal(pathOrUrl); }
    void preview(const PrintDocument& document) override { m_dialogs->preview(document); }
    std::unique_ptr<Progress> progress(const QString& title, int total) override
    {
        return m_dialogs->progress(title, total);
    }

    // One entry, for as long as the object lives.
    class Scope {
    public:
        explicit Scope(EntryQuestions& questions) : m_questions(questions)
        {
            if (m_questions.m_depth++ == 0)
                m_questions.m_answers.clear();
        }
        ~Scope()
        {
            if (--m_questions.m_depth == 0)
                m_questions.m_answers.clear();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EntryQuestions& m_questions;
    };

private:
    // The context's dialogs, looked up on every use: a test or a window may
    // replace them while the session lives.
    Dialogs*& m_dialogs;
    QHash<QString, Answer> m_answers;
    int m_depth = 0;
};

} // namespace cv
