/*
 * Loads a component library, chooses the register or unregister entry point from the command, runs
 * it on a worker thread and waits up to timeoutMs for it. Every failure shows a message box and
 * returns its own RegisterResult. Only a missing entry point and a time-out add to `failures`; a
 * load failure or an unknown command do not.
 */
#include "shell/RegisterComponent.h"

#include "forms/Dialogs.h"

#include <QLibrary>
#include <chrono>
#include <future>
#include <thread>

namespace cv {

RegisterResult RegisterComponent(const QString& file, const QString& command, Dialogs& dialogs, int& failures,
                                 int timeoutMs)
{
    // On the heap so that the timed-out path can leave the library loaded after returning.
    auto* library = new QLibrary(file);
    if (!library->load()) {
        delete library;
        dialogs.message(QStringLiteral("Error, Intente nuevamente"), Icon::Error, Buttons::Ok);
        return RegisterResult::LoadFailed;
    }
    const char* entryName = nullptr;
    if (command.isEmpty())
        entryName = "DllRegisterServer";
    else if (command == u"U" || command == u"u")
        entryName = "DllUnregisterServer";
    else {
        library->unload();
        delete library;
        dialogs.message(QStringLiteral("Unknown command handle"), Icon::Error, Buttons::Ok);
        return RegisterResult::UnknownCommand;
    }

    using EntryPoint = long (*)();
    const auto entry = reinterpret_cast<EntryPoint>(library->resolve(entryName));
    if (!entry) {
        dialogs.message(QStringLiteral("Registration failed in obtaining entry point or creating thread for ") + file
                            + u'.',
                        Icon::Error, Buttons::Ok, QStringLiteral("Registration Failed!"));
        library->unload();
        delete library;
        ++failures;
        return RegisterResult::NoEntryPoint;
    }

    // The packaged task hands the entry point's result to the future; Done only means it returned
    // within the time.
    std::packaged_task<long()> task(entry);
    std::future<long> done = task.get_future();
    std::thread worker(std::move(task));
    bool finished = false;
    {
        // Scoped so the hourglass covers only the wait and has ended before any message box.
        Hourglass hourglass(dialogs);
        finished = done.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
    }
    if (finished) {
        // Joining is required: destroying a still-joinable std::thread calls std::terminate.
        worker.join();
        library->unload();
        delete library;
        return RegisterResult::Done;
    }
    // The entry point is still running inside the library: unloading it now
    // would pull the code from under that thread, so the library stays loaded
    // for the rest of the program's life and the thread is left to finish.
    worker.detach();
    ++failures;
    dialogs.message(QStringLiteral("Registration failed in signaled state or time-out for ") + file + u'.', Icon::Error,
                    Buttons::Ok, QStringLiteral("Registration Failed!"));
    return RegisterResult::TimedOut;
}

} // namespace cv
