/*
 * Keeps a process-wide nesting count of model handlers and one queue of deferred callbacks. When
 * the outermost scope ends with work queued, a zero-delay timer on the application runs the queue
 * from the event loop, skipping any callback whose owner is gone.
 */
#include "ui/ModelEvents.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace cv {

namespace {
int depth = 0;

struct Pending {
    QPointer<QObject> owner;
    std::function<void()> then;
};
std::vector<Pending> pending;
} // namespace

ModelEventScope::ModelEventScope()
{
    ++depth;
}

ModelEventScope::~ModelEventScope()
{
    if (--depth > 0 || pending.empty())
        return;
    QTimer::singleShot(0, qApp, [] {
        for (const Pending& p : std::exchange(pending, {}))
            if (p.owner)
                p.then();
    });
}

bool ModelEventScope::running()
{
    return depth > 0;
}

void ModelEventScope::afterwards(QObject* owner, std::function<void()> then)
{
    // Only the first request per owner is kept; later ones for it are dropped until the queue
    // runs.
    const bool asked = std::any_of(pending.begin(), pending.end(), [owner](const Pending& p) { return p.owner == owner; });
    if (!asked)
        pending.push_back(Pending{owner, std::move(then)});
}

} // namespace cv
