#pragma once
// Lays out a ready application folder: the main database with its schema
// and catalogue, the exchange template, the settings file, the shape
// pictures, the entry window's pictures, the splash and background pictures,
// the report files and the manual.
#include <QString>
#include <QStringList>

namespace cv {

struct AppFolderError {
    QString text;
};

// Throws AppFolderError when the folder is missing or already holds a main
// database; a failure half-way leaves no main database behind.
void createAppFolder(const QString& folder);

// The pieces, for callers that need only one of them.
void createMainDatabase(const QString& path);      // schema + catalogue
void createExchangeTemplate(const QString& path);  // the eight empty tables
QStringList writeShapePictures(const QString& folder); // returns the files written
QStringList writeReportFiles(const QString& folder);   // the .Rpt report templates
// Everything of a folder but its main database: the exchange template, the
// settings (when missing), pictures, report files and manual.
void writeCompanionFiles(const QString& folder);

} // namespace cv
