#pragma once
#include <QString>

namespace cv {

struct AppContext;

// Opens the main connection on `path`. A missing file returns false quietly;
// any other failure shows the error's description followed by its number.
bool OpenDatabase(AppContext& context, const QString& path);

} // namespace cv
