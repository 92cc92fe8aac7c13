#pragma once
namespace cv {
// Registers the report dialog FReportes.
void registerReportForms();
}
