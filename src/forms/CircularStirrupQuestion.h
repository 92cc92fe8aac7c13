#pragma once
// The circular stirrup question: seismic zones do not allow circular
// stirrups without hooks, so whoever meets the shape "802" (the bar-list
// editor, the spiral calculator) asks which shape to use instead. The
// question is the window "CirculosSg", opened by name; its answer travels
// through the one application-wide value AppContext::circularStirrupCode.
#include <QString>
#include <functional>

namespace cv {

struct AppContext;

// The circular stirrup without hooks.
inline constexpr const char* CircularStirrupWithoutHooks = "802";

// Empties the chosen code, restores the normal pointer and shows the
// question modally. When it closes, `use` runs under the hourglass with the
// shape code to use: the code of the button pressed, or "802" when the window
// was closed by its close box (AppContext::circularStirrupCode then stays
// empty). The window host shows windows without waiting, so the answer always
// comes through `use`.
void askCircularStirrup(AppContext& context, std::function<void(const QString& shapeCode)> use);

} // namespace cv
