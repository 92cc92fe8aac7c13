#pragma once
// The standard hook sheet ("Gancho Estandar"): hook dimensions for main bars
// (90° and 180°) and stirrups (90° and 135°). Fixed content; computes nothing.
//
// Controls: the outer tab captions TabPrincipal and TabEstribos; one label
// per inner tab with its table (Principal90, Principal180, Estribos90,
// Estribos135) and one with the words of its picture (same name + "Figura");
// the button Cerrar.
#include "aids/AidGeometry.h"
#include "forms/FormModel.h"

namespace cv {

class GanchoS : public FormModel {
    Q_OBJECT
public:
    static constexpr AidGeometry Geometry{7335, 4095, 0};
    explicit GanchoS(AppContext& context);

protected:
    void onClick(const QString& name) override;
};

} // namespace cv
