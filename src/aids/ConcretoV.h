#pragma once
// The concrete cover sheet ("Recubrimiento Mínimo del Refuerzo"): minimum
// cover of reinforcement by exposure, for concrete cast in place and for
// precast elements. Fixed content; opened from the stirrup calculator.
//
// Controls: one label per tab with its table (CVaciado, CPrefabricados), the
// note (Nota) and the button Cerrar.
#include "aids/AidGeometry.h"
#include "forms/FormModel.h"

namespace cv {

class ConcretoV : public FormModel {
    Q_OBJECT
public:
    static constexpr AidGeometry Geometry{6765, 6150, 500};
    explicit ConcretoV(AppContext& context);

protected:
    void onClick(const QString& name) override;
};

} // namespace cv
