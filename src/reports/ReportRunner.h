#pragma once
// Runs one report: the report file of the application folder is read as a
// Mustache HTML template, filled with the rows of the selection and turned
// into HTML (and, by the caller, PDF). No widgets.
#include "reports/ReportData.h"
#include "reports/ReportKind.h"
#include "reports/ReportSelection.h"

#include <QDate>
#include <QPageSize>
#include <QString>

namespace cv {

class Database;

struct ReportError {
    QString description;
};

struct RenderedReport {
    QString title;   // the option's caption, the window title
    QString file;    // the report file run
    QString formula; // the selection formula, for the log
    QString html;
    ReportShapes shapes; // the row drawings the HTML names
    QString logoPath;    // the company's logo of the application folder (Logo.jpg), when present
    QPageSize::PageSizeId paper = QPageSize::A4; // the installation's paper, unless the template names one
};

// Brings the shape code of every stored row up to date with the catalogue:
// the shape name decides. Returns the rows changed; throws DbError.
int refreshShapeCodes(const Database& db);

// The check of the problem report: whether the selection has flagged rows.
bool hasProblemRows(const Database& db, const ReportSelection& selection);

// Throws ReportError when the selection names no client or site, or the
// report file is missing or malformed, and DbError when a query fails.
RenderedReport renderReport(const Database& db, const QString& appPath, ReportKind kind, const ReportSelection& selection,
                            const QDate& today = QDate::currentDate());

// Writes the report as PDF; throws ReportError when the file cannot be written.
void writeReport(const RenderedReport& report, const QString& pdfPath);

} // namespace cv
