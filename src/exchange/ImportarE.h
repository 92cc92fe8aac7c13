#pragma once
// The element transfer `ImportarE` ("Importar Elementos"): copies
// chosen elements of another bar list into the list open in the editor. The
// editor opens it modally and hands it the open list's key (setTarget); the
// user picks a source client, site, sector and list, marks elements in the
// grid `Elementos` (or all with "Seleccionar Todos") and presses "&Importar".
// Every marked element the target list does not have yet (same name and
// number, any sector or plan) is copied row by row, each element in one
// transaction; one it has is refused with a message.
#include "barlist/ListKey.h"
#include "forms/FormModel.h"

#include <memory>

namespace cv {

class Sheet;

class ImportarE : public FormModel {
    Q_OBJECT
public:
    static const QString Name; // "ImportarE"
    // Columns of the grid `Elementos`.
    enum Column { ElementColumn = 1, NumberColumn = 2, MarkColumn = 3 };

    explicit ImportarE(AppContext& context);
    ~ImportarE() override;

    void load() override;
    // The list the elements go to (the editor's list).
    void setTarget(const ListKey& key);
    ListKey target() const;
    ListKey source() const;

    // Marks or unmarks the element of a grid row; a click on its mark cell does the same.
    void toggleMark(int row);
    // The transfer of "&Importar"; returns the number of elements copied.
    int transfer();

    void userCellEdit(const QString& grid, int row, int column, const QString& text) override;
    void userCellClick(const QString& grid, int row, int column) override;
    QString cellText(const QString& grid, int row, int column) const override;
    Sheet* gridSheet(const QString& grid) override;

protected:
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;

private:
    QString text(const QString& name) const;
    void chooseClient();
    void chooseSite();
    void fillLists();
    void fillElements();
    void clearElements();
    void markAll(bool marked);
    bool copyElement(const QString& element, const QString& number);

    std::unique_ptr<Sheet> m_elementos;
};

void registerTransferForms();

} // namespace cv
