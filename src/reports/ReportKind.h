#pragma once
// The reports the program prints: the option of the report dialog, the
// caption (also the window title) and the report file in the application folder.
#include <QString>
#include <optional>

namespace cv {

enum class ReportKind { Verificacion, ResumenDiametro, Distribucion, FigurasP };

struct ReportInfo {
    ReportKind kind;
    QString option;  // the option control of FReportes
    QString caption; // window title and heading
    QString name;    // short name used on the command line
};

const ReportInfo& reportInfo(ReportKind kind);
const std::initializer_list<ReportKind>& allReportKinds();
std::optional<ReportKind> reportKindByName(const QString& name); // "verificacion", "ResumenDiametro", ...

// The report file run for a kind; the verification of every list of a sector
// ("Todos") has its own file.
QString reportFileName(ReportKind kind, bool allLists);

} // namespace cv
