#pragma once
// A failed database operation: the engine's description and its error number,
// so callers can word the message the user sees ("description" + number).
#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace cv {

class DbError : public std::runtime_error {
public:
    DbError(QString description, QString number = {})
        : std::runtime_error(description.toStdString()),
          m_description(std::move(description)), m_number(std::move(number)) {}

    static DbError from(const QSqlError& error, const QString& context = {});

    const QString& description() const { return m_description; }
    const QString& number() const { return m_number; }
    // The text shown to the user: the description immediately followed by the number.
    QString userText() const { return m_description + m_number; }

private:
    QString m_description;
    QString m_number;
};

} // namespace cv
