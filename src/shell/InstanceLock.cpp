#include "shell/InstanceLock.h"

#include "forms/AppContext.h"

#include <QLockFile>

namespace cv {

std::optional<OtherInstance> takeInstanceLock(AppContext& context)
{
    if (context.instanceLock)
        return std::nullopt;
    auto lock = std::make_shared<QLockFile>(context.file(QStringLiteral("/Cartavarra.lock")));
    // A lock left by a program that died is taken over (its process is gone).
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        context.instanceLock = lock;
        return std::nullopt;
    }
    OtherInstance other;
    QString application;
    if (!lock->getLockInfo(&other.process, &other.computer, &application)) {
        // A folder where no lock file can be written (read-only media) has
        // no second program to warn about.
        if (lock->error() != QLockFile::LockFailedError)
            return std::nullopt;
    }
    return other;
}

QString secondInstanceText(const OtherInstance& other)
{
    QString where;
    if (!other.computer.isEmpty())
        where = QStringLiteral(" (en el equipo %1").arg(other.computer)
            + (other.process > 0 ? QStringLiteral(", proceso %1)").arg(other.process) : QStringLiteral(")"));
    return QStringLiteral("Cartavarra ya está abierto sobre esta carpeta de datos%1.\n\n"
                          "Puede seguir trabajando como segundo usuario: si los dos cambian el mismo elemento, "
                          "el programa avisará al grabar en lugar de reemplazar lo que el otro guardó.")
        .arg(where);
}

void warnOfSecondInstance(AppContext& context)
{
    if (const auto other = takeInstanceLock(context))
        context.ask().message(secondInstanceText(*other), Icon::Information, Buttons::Ok);
}

} // namespace cv
