#pragma once
// A failed database operation. What the user reads is a Spanish sentence;
// an error that came from the engine keeps the engine's own text and number
// on a second line, for whoever gives support.
#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace cv {

class DbError : public std::runtime_error {
public:
    // An error of the program's own (a missing file, a bad value): its text
    // and, where one applies, the number the start-up shows after it.
    DbError(QString description, QString number = {})
        : std::runtime_error(description.toStdString()),
          m_description(std::move(description)), m_number(std::move(number)) {}

    static DbError from(const QSqlError& error, const QString& context = {});

    // The Spanish sentence, then the engine's line when there is one.
    QString description() const { return m_engineLine.isEmpty() ? m_description : m_description + u'\n' + m_engineLine; }
    const QString& number() const { return m_number; }
    // The sentence alone, without the engine's line.
    const QString& sentence() const { return m_description; }
    // The engine's primary result code (SQLite), 0 when the error is the program's own.
    int engineCode() const { return m_engineCode; }
    // The text shown at start-up: the program's own errors followed by their
    // number; an engine error carries its number on its second line already.
    QString userText() const { return m_engineLine.isEmpty() ? m_description + m_number : description(); }

private:
    QString m_description;
    QString m_number;
    QString m_engineLine;
    int m_engineCode = 0;
};

} // namespace cv
