#pragma once
// Development and lap lengths of a grade 60 deformed bar ("Longitudd"): the
// bar number, the concrete and whether it is a top bar in; development
// lengths, laps and the minimum conditions out, in whole millimetres, each
// with its value suggested to 50 mm. Nothing is stored.
//
// Controls: FDiametro (bar list), Longitudd (concrete list), FSi(0) "si" and
// FSi(1) "no" (top bar); the internal labels FKG, FMPA and FKG1; the result
// labels FSeparacion, FRecubrimiento and Label1(21) ... Label1(48); the
// shaded class B compression cells Label1(43) and Label1(47); the static
// tables and notes as labels; the button Cerrar.
#include "aids/AidGeometry.h"
#include "forms/FormModel.h"

namespace cv {

class Longitudd : public FormModel {
    Q_OBJECT
public:
    static constexpr AidGeometry Geometry{9045, 6210, 1000};
    static const char* const Caption;
    static const char* const LapTypesText;  // the table of lap classes
    static const char* const NotesText;

    explicit Longitudd(AppContext& context);
    void load() override;

protected:
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;

private:
    void calculate();
    bool filled(const char* name) const;
};

} // namespace cv
