#pragma once
// Puts a finished file where the user asked for it. The file is written
// beside the target under a temporary name and renamed over it only once it
// is complete, so a failure never leaves half a file; and it replaces only a
// regular file (or nothing): a folder, a device, a pipe or a link at the
// chosen path is refused, never turned into a regular file.
#include <QString>

namespace cv {

enum class PathUse { Free, RegularFile, Other };

// What is at `path` now (a link is Other, whatever it points to).
PathUse pathUse(const QString& path);

// Copies `finished` to `target` as above. Throws DbError with a Spanish
// message that says why when it cannot (refused target, a name the system
// cannot create, a full disk).
void deliverFile(const QString& finished, const QString& target);

} // namespace cv
