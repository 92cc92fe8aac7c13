#pragma once
// The stirrup calculator ("Estribos"): beam width and height and four covers
// in, the cut length of a closed stirrup out for bar sizes 2 to 8 with 135°
// and 90° hooks. Results follow every keystroke; nothing is stored.
//
// Controls: inputs Fb, Fh, R1..R4; results E135_2..E135_8 and E90_2..E90_8
// (labels); buttons Nuevo, Cerrar and RecubrimientoMinimo (opens ConcretoV);
// the captions of the window as labels.
#include "aids/AidGeometry.h"
#include "aids/StirrupCalculator.h"
#include "forms/FormModel.h"

namespace cv {

class Estribos : public FormModel {
    Q_OBJECT
public:
    static constexpr AidGeometry Geometry{7875, 4605, 1000};
    static const QStringList& inputs();
    // Name of the result label of one cell: "E135_3", "E90_8".
    static QString resultName(int bar, StirrupHook hook);

    explicit Estribos(AppContext& context);
    // The section as the inputs read now (a text that is not a number is 0).
    StirrupSection section() const;

protected:
    void onChange(const QString& name) override;
    void onClick(const QString& name) override;

private:
    void recompute();
};

} // namespace cv
