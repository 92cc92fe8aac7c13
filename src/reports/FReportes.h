#pragma once
// The report dialog `FReportes` ("Informes"): the user narrows the choice to
// a client, site, sector, list ("Todos" for every list of the sector) and
// optionally some elements, picks one report and presses "&Imprimir". The
// editor opens it modally and calls openFrom with its own choice.
#include "forms/FormModel.h"
#include "reports/ReportKind.h"
#include "reports/ReportSelection.h"

#include <memory>
#include <optional>

namespace cv {

class Sheet;

// What the editor hands over when its "&Informes" button opens the dialog.
struct ReportOrigin {
    QString clientName;
    QString clientCode;
    QString siteName;
    QString siteCode;
    QString list;
};

class FReportes : public FormModel {
    Q_OBJECT
public:
    static const QString Name; // "FReportes"
    // Columns of the grid `Elementos`.
    enum Column { ElementColumn = 1, NumberColumn = 2, MarkColumn = 3 };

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
    // Chooses or unchooses the element of a grid row (the mark 1 or empty);
    // a click on the mark cell does the same.
    void toggleChoice(int row);

    void userCellEdit(const QString& grid, int row, int column, const QString& text) override;
    void userCellClick(const QString& grid, int row, int column) override;
    QString cellText(const QString& grid, int row, int column) const override;
    Sheet* gridSheet(const QString& grid) override;

protected:
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;

private:
    void fillSites();
    void fillSectors();
    void fillLists();
    void fillElements();
    void clearElements();
    void chooseClient();
    void chooseSite();
    void print();
    Sheet& grid() const;

    std::unique_ptr<Sheet> m_elementos;
    QString m_lastFormula;
};

} // namespace cv
