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
#include "forms/ElementChoiceForm.h"

namespace cv {

class ImportarE : public ElementChoiceForm {
    Q_OBJECT
public:
    static const QString Name; // "ImportarE"

    explicit ImportarE(AppContext& context);
    ~ImportarE() override;

    void load() override;
    // The list the elements go to (the editor's list).
    void setTarget(const ListKey& key);
    ListKey target() const;
    ListKey source() const;

    // The transfer of "&Importar"; returns the number of elements copied.
    int transfer();

protected:
    void onClick(const QString& name) override;
    void chooseClient() override;
    void chooseSite() override;
    void fillLists() override;
    void fillElements() override;

private:
    QString text(const QString& name) const;
    void clearElements();
    void markAll(bool marked);
    bool copyElement(const QString& element, const QString& number);
};

void registerTransferForms();

} // namespace cv
