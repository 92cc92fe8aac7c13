/*
 * A validator that holds a line edit to a visible length. When text is over the limit, it removes
 * whole graphemes just before the cursor, where typed or pasted text lands. applyCharacterLimit
 * installs it, replaces it or removes it.
 */
#include "ui/CharacterLimit.h"

#include "data/UserText.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

namespace cv {

QValidator::State VisibleLengthValidator::validate(QString& input, int& pos) const
{
    int over = visibleLength(input) - m_limit;
    if (over <= 0)
        return Acceptable;
    pos = qBound(0, pos, int(input.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, input);
    finder.setPosition(pos);
    // A cursor inside a grapheme is moved to its end so that no grapheme is split.
    if (!finder.isAtBoundary())
        finder.toNextBoundary();
    int end = int(finder.position());
    int start = end;
    // One grapheme per unit over: limit 5, "abcdXY" with the cursor at 6 removes "Y" and leaves
    // the cursor at 5.
    while (over > 0 && start > 0) {
        start = int(finder.toPreviousBoundary());
        --over;
    }
    input.remove(start, end - start);
    pos = start;
    // Too little text before the cursor: the rest is cut from the end.
    if (over > 0)
        input = leftVisible(input, m_limit);
    pos = qMin(pos, int(input.size()));
    // Always Acceptable, since the excess is removed rather than the input refused.
    return Acceptable;
}

void applyCharacterLimit(QLineEdit* edit, int limit)
{
    if (!edit)
        return;
    // Raised to QLineEdit's default maximum so that the validator, not the UTF-16 length, sets the
    // limit.
    edit->setMaxLength(32767);
    const auto* current = qobject_cast<const VisibleLengthValidator*>(edit->validator());
    if (limit <= 0) {
        if (current)
            edit->setValidator(nullptr);
        return;
    }
    // The same limit keeps the current validator; a different one installs a new validator owned
    // by the edit.
    if (current && current->limit() == limit)
        return;
    edit->setValidator(new VisibleLengthValidator(limit, edit));
}

} // namespace cv
