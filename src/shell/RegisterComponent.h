#pragma once
// Self-registration of a component library: loads it, runs its
// DllRegisterServer (or DllUnregisterServer) entry point on a thread of its
// own and waits at most `timeoutMs` for it.
#include <QString>

namespace cv {

class Dialogs;

enum class RegisterResult { Done, LoadFailed, UnknownCommand, NoEntryPoint, TimedOut };

// `command` empty registers, "U" or "u" unregisters. `failures` counts the
// failures the way the start-up keeps count of them.
RegisterResult RegisterComponent(const QString& file, const QString& command, Dialogs& dialogs, int& failures,
                                 int timeoutMs = 10000);

} // namespace cv
