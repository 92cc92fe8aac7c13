/*
 * Adds the report dialog to the form registry, built on demand from the application context.
 */
#include "reports/ReportForms.h"

#include "forms/WindowHost.h"
#include "reports/FReportes.h"

namespace cv {

void registerReportForms()
{
    FormRegistry::instance().add(FReportes::Name, [](AppContext& c) { return std::make_unique<FReportes>(c); });
}

} // namespace cv
