#pragma once
// A dialog that takes some elements of a bar list: the boxes FEmpresa,
// FObra, FFRente and FLista narrow the choice down to one list (codes of
// the client and site in the hidden FCEmpresa and FCObra), and its elements
// show in the grid `Elementos` (element, number, a mark), where the user
// marks some: typing 1, a click on the mark or Space on it.
#include "forms/FormModel.h"

#include <memory>

namespace cv {

class Sheet;

class ElementChoiceForm : public FormModel {
    Q_OBJECT
public:
    // Columns of the grid `Elementos`.
    enum Column { ElementColumn = 1, NumberColumn = 2, MarkColumn = 3 };

    ~ElementChoiceForm() override;

    // Marks or unmarks the element of a grid row, as a click on its mark does.
    void toggleMark(int row);

    void userCellEdit(const QString& grid, int row, int column, const QString& text) override;
    void userCellClick(const QString& grid, int row, int column) override;
    QString cellText(const QString& grid, int row, int column) const override;
    Sheet* gridSheet(const QString& grid) override;

protected:
    // `markCaption` and `markTip` name the mark column; an unmarked element
    // shows `unmarked`.
    ElementChoiceForm(const QString& name, AppContext& context, const QString& markCaption, const QString& markTip,
                      const QString& unmarked);

    // A box of the chain picked: the next boxes follow (database errors shown).
    void onPick(const QString& name) override;
    virtual void chooseClient() = 0;
    virtual void chooseSite() = 0;
    virtual void fillLists() = 0;
    virtual void fillElements() = 0;

    Sheet& elements() const { return *m_elements; }
    // The elements of the chosen list, one row each below the rows there are.
    void addElementsOfChosenList();

private:
    std::unique_ptr<Sheet> m_elements;
    QString m_unmarked;
};

} // namespace cv
