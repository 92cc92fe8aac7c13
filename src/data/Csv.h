#pragma once
// Comma-separated text as the seed files and exports use it: quoted fields
// may hold commas, quotes ("") and line breaks; CRLF or LF line ends.
#include <QString>
#include <QStringList>
#include <QList>

namespace cv {

QList<QStringList> parseCsv(const QString& text);
QString csvField(const QString& value);
QString csvLine(const QStringList& fields);

} // namespace cv
