/*
 * Maps each report kind to its dialog option, caption and command-line name, and to the report
 * file it runs. reportInfo indexes the table by the enum's value, so it relies on the rows staying
 * in enum order. reportKindByName searches the same table by option or short name.
 */
#include "reports/ReportKind.h"

namespace cv {

namespace {
const ReportInfo infos[] = {
    {ReportKind::Verificacion, QStringLiteral("FVerificacion"), QStringLiteral("Listado De Verificación"),
     QStringLiteral("verificacion")},
    {ReportKind::ResumenDiametro, QStringLiteral("FResumenD"), QStringLiteral("Resumen Por Diametro y Calidad"),
     QStringLiteral("resumen")},
    {ReportKind::Distribucion, QStringLiteral("FResumenDi"), QStringLiteral("Listado de Distribucion"),
     QStringLiteral("distribucion")},
    {ReportKind::FigurasP, QStringLiteral("FigurasP"), QStringLiteral("Figuras con Problemas"),
     QStringLiteral("problemas")},
};
} // namespace

const ReportInfo& reportInfo(ReportKind kind)
{
    // The row for a kind is infos[value]. For example, Distribucion, value 2, reads the third row.
    return infos[static_cast<int>(kind)];
}

const std::initializer_list<ReportKind>& allReportKinds()
{
    static const std::initializer_list<ReportKind> kinds{ReportKind::Verificacion, ReportKind::ResumenDiametro,
                                                         ReportKind::Distribucion, ReportKind::FigurasP};
    return kinds;
}

std::optional<ReportKind> reportKindByName(const QString& name)
{
    // A name matches either the option ("FResumenD") or the short name ("resumen"), in any case.
    // The first matching row wins, and an unknown name gives no kind.
    for (const ReportInfo& info : infos)
        if (name.compare(info.name, Qt::CaseInsensitive) == 0 || name.compare(info.option, Qt::CaseInsensitive) == 0)
            return info.kind;
    return std::nullopt;
}

QString reportFileName(ReportKind kind, bool allLists)
{
    switch (kind) {
    case ReportKind::Verificacion:
        return allLists ? QStringLiteral("VerificacionF.Rpt") : QStringLiteral("Verificacion.Rpt");
    case ReportKind::ResumenDiametro:
        return QStringLiteral("ResumenDiametro.Rpt");
    case ReportKind::Distribucion:
        return QStringLiteral("Distribucion.Rpt");
    case ReportKind::FigurasP:
        return QStringLiteral("FigurasP.Rpt");
    }
    // Reached only for a value outside the four enumerators, and gives an empty file name.
    return {};
}

} // namespace cv
