#pragma once
// Turns an Access file into an SQLite file the imports can read, by running
// the helper program `cartavarra-mdb` (AccessReader, in a process of its own)
// and watching it: mdbtools can loop for ever over a damaged file, so the
// helper is ended as soon as it reports reading past the end of the file, or
// when it takes far longer than a sound file of that size would.
#include <QString>

namespace cv {

// Where the helper is: beside the running program, else where the build put it.
QString accessHelperPath();

// Writes the tables of `accessPath` into a new SQLite file `sqlitePath`.
// `shownName` names the file in messages. Throws DbError when the helper is
// missing, the file is damaged or incomplete, or the copy fails.
void convertAccessFile(const QString& accessPath, const QString& sqlitePath, const QString& shownName);

} // namespace cv
