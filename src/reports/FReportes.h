#pragma once
// The report dialog `FReportes` ("Informes"): the user narrows the choice to
// a client, site, sector, list ("Todos" for every list of the sector) and
// optionally some elements, picks one report and presses "&Imprimir". The
// editor opens it modally and calls openFrom with its own choice.
#include "forms/ElementChoiceForm.h"
#include "reports/ReportKind.h"
#include "reports/ReportSelection.h"

#include <optional>

namespace cv {

// What the editor hands over when its "&Informes" button opens the dialog.
struct ReportOrigin {
    QString clientName;
    QString clientCode;
    QString siteName;
    QString siteCode;
    QString list;
};

class FReportes : public ElementChoiceForm {
    Q_OBJECT
public:
    static const QString Name; // "FReportes"

    explicit FReportes(AppContext& context);
    ~FReportes() override;

    void load() override;
    // The opening from the editor (prefill with its client, site and list).
    void openFrom(const ReportOrigin& origin);

    // The choice as it stands, and the report option chosen.
    ReportSelection selection() const;
    std::optional<ReportKind> chosenReport() const;
    // The selection formula of the last print (empty before one).
    const QString& lastFormula() const { return m_lastFormula; }

protected:
    void onClick(const QString& name) override;
    void chooseClient() override;
    void chooseSite() override;
    void fillLists() override;
    void fillElements() override;

private:
    void fillSites();
    void fillSectors();
    void clearElements();
    void print();

    QString m_lastFormula;
};

} // namespace cv
