#pragma once
// A typing limit for a line edit that counts the characters a user sees.
// QLineEdit's own limit counts UTF-16 units, so an emoji at the limit would
// be cut in half and the box would hold half a character.
#include <QValidator>

class QLineEdit;

namespace cv {

class VisibleLengthValidator : public QValidator {
    Q_OBJECT
public:
    VisibleLengthValidator(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}
    int limit() const { return m_limit; }
    // Over the limit, the characters just typed or pasted before the cursor
    // are dropped: a full box takes no further key, a paste keeps its start.
    State validate(QString& input, int& pos) const override;

private:
    int m_limit;
};

// Sets (or, with 0, removes) the limit of `edit`.
void applyCharacterLimit(QLineEdit* edit, int limit);

} // namespace cv
