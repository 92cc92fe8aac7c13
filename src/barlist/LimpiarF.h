#pragma once
// The "new" dialog of the editor: a new list, a new element, or nothing.
// Controls: the heading Titulo; the buttons NuevaCartilla, NuevoElemento and
// Cancelar, each with its caption in the label Texto<button> beside it.
#include "forms/FormModel.h"

#include <functional>

namespace cv {

class LimpiarF : public FormModel {
    Q_OBJECT
public:
    explicit LimpiarF(AppContext& context);
    // What the two choices do; the second answers false when the user
    // cancelled (the dialog then stays open and nothing changed).
    void setChoices(std::function<void()> newList, std::function<bool()> newElement)
    {
        m_newList = std::move(newList);
        m_newElement = std::move(newElement);
    }

protected:
    void onClick(const QString& name) override;

private:
    std::function<void()> m_newList;
    std::function<bool()> m_newElement;
};

} // namespace cv
