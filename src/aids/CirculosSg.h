#pragma once
// The circular stirrup question: seismic zones do not allow circular
// stirrups without hooks, so the editor (and the spiral calculator) ask which
// shape to use instead of "802". The answer travels through the one
// application-wide value AppContext::circularStirrupCode.
//
// Controls: the two texts Label1 and Label2; the buttons Ganchos135 ("804"),
// Ganchos180 ("803") and SinGanchos ("802").
#include "aids/AidGeometry.h"
#include "forms/FormModel.h"

#include <functional>

namespace cv {

class CirculosSg : public FormModel {
    Q_OBJECT
public:
    static constexpr AidGeometry Geometry{4770, 2325, 0};
    static constexpr const char* WithoutHooks = "802";
    explicit CirculosSg(AppContext& context);

protected:
    void onClick(const QString& name) override;
};

// Asks the question the way every caller does: empties the chosen code,
// restores the normal pointer and shows CirculosSg modally. When it closes,
// `use` runs under the hourglass with the shape code to use: the code of the
// button pressed, or "802" when the window was closed by its close box
// (AppContext::circularStirrupCode then stays empty). The window host shows
// windows without waiting, so the answer always comes through `use`.
void askCircularStirrup(AppContext& context, std::function<void(const QString& shapeCode)> use);

} // namespace cv
