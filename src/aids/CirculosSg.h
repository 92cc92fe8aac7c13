#pragma once
// The window of the circular stirrup question (forms/CircularStirrupQuestion.h
// asks it): the button pressed sets AppContext::circularStirrupCode.
//
// Controls: the two texts Label1 and Label2; the buttons Ganchos135 ("804"),
// Ganchos180 ("803") and SinGanchos ("802").
#include "aids/AidGeometry.h"
#include "forms/CircularStirrupQuestion.h"
#include "forms/FormModel.h"


namespace cv {

class CirculosSg : public FormModel {
    Q_OBJECT
public:
    static constexpr AidGeometry Geometry{4770, 2325, 0};
    static constexpr const char* WithoutHooks = CircularStirrupWithoutHooks;
    explicit CirculosSg(AppContext& context);

protected:
    void onClick(const QString& name) override;
};

} // namespace cv
