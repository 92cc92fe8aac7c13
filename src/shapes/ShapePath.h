#pragma once
// A bar's shape as the plant bends it: straight legs in order, each followed
// by a signed bend (degrees, positive turns left as the bar is walked along,
// with y pointing up), or one of the round shapes that are not a chain of
// legs (rings, arcs, spirals). The printed drawing and the bending-machine
// export both read it, so a shape drawn on paper is the shape sent to the
// machine.
#include <QList>
#include <QString>

namespace cv {

struct ShapeLeg {
    double length = 0; // cm, the row's own value
    QString label;     // what is written on the leg ("120")
    bool hook = false; // a hook's straight part
    QString letter;    // the catalogue's letter of the leg, when it has one
};

struct ShapeBend {
    double angle = 0; // signed degrees; 0 leaves the bar straight
    QString label;    // written at the bend ("45°") when the angle is not implied by the drawing
};

struct ShapePath {
    enum class Kind { Legs, Ring, Arc, Spiral };
    Kind kind = Kind::Legs;

    // Legs: the direction of the first leg (degrees, 0 = right, 90 = up).
    double startHeading = 0;
    QList<ShapeLeg> legs;
    QList<ShapeBend> bends; // bends[i] joins legs[i] and legs[i + 1]
    // Closed figures (triangles, trapezoids) are drawn to scale so they close;
    // open bars are drawn with short legs lengthened so every value stays legible.
    bool toScale = false;
    // A closed stirrup: the chain ends at the corner where it began, one
    // hook leaving that corner and the other arriving at it.
    bool closed = false;

    // Ring: diameter and lap, with hooks of `hookAngle` (0 = none) of length `hookLength`.
    // Arc: radius, chord, rise and arc length. Spiral: diameter and bar length.
    double diameter = 0, lap = 0, hookAngle = 0, hookLength = 0;
    double radius = 0, chord = 0, rise = 0, arcLength = 0;
    QString diameterLabel, lapLabel, hookLabel, radiusLabel, chordLabel, riseLabel, lengthLabel;

    bool isChain() const { return kind == Kind::Legs && !legs.isEmpty(); }
};

// "120", "12.5": a dimension as it is written on a drawing.
QString dimensionLabel(double value);
QString angleLabel(double degrees);

} // namespace cv
