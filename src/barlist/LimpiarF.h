#pragma once
// The "new" dialog of the editor: a new list, a new element, or nothing.
// Controls: the heading Titulo; the buttons NuevaCartilla, NuevoElemento and
// Cancelar, each with its caption in the label Texto<button> beside it.
#include "forms/FormModel.h"

#include <QPointer>

namespace cv {

class Form3;

class LimpiarF : public FormModel {
    Q_OBJECT
public:
    explicit LimpiarF(AppContext& context);
    void setEditor(Form3* editor) { m_editor = editor; }

protected:
    void onClick(const QString& name) override;

private:
    QPointer<Form3> m_editor;
};

} // namespace cv
