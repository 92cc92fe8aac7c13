#pragma once
// Report HTML as a printable document (A4; landscape when the template asks
// for it with the comment <!-- orientacion: horizontal -->) and as a PDF file.
#include "forms/PrintDocument.h"

#include <QString>

namespace cv {

PrintDocument reportDocument(const QString& html, const QString& title, const QString& pdfPath = {});
// False when the file cannot be written.
bool writeReportPdf(const QString& html, const QString& title, const QString& path);
bool wantsLandscape(const QString& html);

} // namespace cv
