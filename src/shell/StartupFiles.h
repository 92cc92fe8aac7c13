#pragma once
// The file work of the program's start: the application folder's name, the
// auxiliary program rename, the copy of the earlier edition's database, the
// one-time update script and the decimal separator check.
#include <QLocale>
#include <QString>

namespace cv {

class Database;

// The program folder without a trailing separator ("/" becomes "", "C:\" "C:").
QString trimmedAppPath(const QString& programFolder);

// "\CuadroH.exe" becomes "\CuadroHOld.exe" once; returns true when renamed.
bool renameAuxiliaryProgram(const QString& appPath);

// Copies "\Pelmaris.mdb" to "\Ulmec.mdb" and deletes the earlier edition's
// pictures "\Imagenes\PelmarisQuentos001.jpg" to "...083.jpg". Throws
// StartupFileError when the earlier database is missing or cannot be copied.
void copyEarlierEdition(const QString& appPath);

struct StartupFileError {
    QString description;
    int number;
};

// Runs "\KorvelActual" line by line on `db` (a failing line is skipped) and
// deletes the file. Returns the number of lines that ran, or -1 when there
// was no script. When the database is not open the script is kept for the
// next start, since none of its lines could have run.
int runUpdateScript(const QString& appPath, Database& db);

// True when the regional settings read "3.5" as three and a half.
bool decimalSeparatorIsPeriod(const QLocale& locale);

// The help file: the compiled manual when present, else its HTML edition.
QString helpFilePath(const QString& appPath);

} // namespace cv
