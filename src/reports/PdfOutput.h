#pragma once
// Prints report HTML to a PDF file (A4; landscape when the template asks for
// it with the comment <!-- orientacion: horizontal -->).
#include <QString>

namespace cv {

// False when the file cannot be written.
bool writeReportPdf(const QString& html, const QString& title, const QString& path);
bool wantsLandscape(const QString& html);

} // namespace cv
