#pragma once
// One desktop program per application folder is the usual case; a second
// one (another user on a shared folder, or the same user twice) is allowed
// to go on as a second user, because element saves notice each other's
// changes, but it is told at start-up. The lock is a file beside the
// database that the system frees when the program that holds it dies.
#include <QString>
#include <optional>

namespace cv {

struct AppContext;

struct OtherInstance {
    QString computer;
    qint64 process = 0;
};

// Takes the folder's lock for the life of the context; when another
// program holds it, says who it is (the context then holds no lock).
std::optional<OtherInstance> takeInstanceLock(AppContext& context);

QString secondInstanceText(const OtherInstance& other);

// The desktop program's start-up step: takes the lock, or tells the user
// that another program has the folder open (and goes on).
void warnOfSecondInstance(AppContext& context);

} // namespace cv
