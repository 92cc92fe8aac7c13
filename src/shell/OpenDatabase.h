#pragma once
#include <QString>

namespace cv {

struct AppContext;

// Opens the main connection on `path`. A missing file returns false quietly;
// any other failure shows the error's description followed by its number.
bool OpenDatabase(AppContext& context, const QString& path);

// Runs the engine's integrity check on the open main database. A damaged file
// is never written: the user is told so and offered to go on reading it
// only; declining leaves the program without a database.
void offerReadOnlyWhenDamaged(AppContext& context);

} // namespace cv
