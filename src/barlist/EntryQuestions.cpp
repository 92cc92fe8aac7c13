#include "barlist/EntryQuestions.h"

namespace cv {

Answer EntryQuestions::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    // Outside an entry (a command, an import step) every question is asked.
    if (m_depth == 0)
        return m_dialogs->message(text, icon, buttons, title);
    const QString key = buttonsName(buttons) + QChar(0x1F) + text;
    if (const auto known = m_answers.constFind(key); known != m_answers.constEnd())
        return *known;
    const Answer answer = m_dialogs->message(text, icon, buttons, title);
    m_answers.insert(key, answer);
    return answer;
}

} // namespace cv
