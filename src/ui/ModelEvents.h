#pragma once
// Model handlers never run inside one another. Every path by which a view
// hands a user action to a model (the binder's events, a grid's edits,
// clicks and cursor moves) runs it inside a ModelEventScope; what a handler
// sets off in the widgets meanwhile (the focus moving, a window opening)
// is caught up with once the outermost handler has returned.
#include <QObject>
#include <functional>

namespace cv {

class ModelEventScope {
public:
    ModelEventScope();
    ~ModelEventScope();
    ModelEventScope(const ModelEventScope&) = delete;
    ModelEventScope& operator=(const ModelEventScope&) = delete;

    // True while some model handler runs.
    static bool running();
    // Runs `then` after the outermost running handler has returned (from the
    // event loop), once per owner however often it is asked; nothing when
    // the owner is gone by then.
    static void afterwards(QObject* owner, std::function<void()> then);
};

} // namespace cv
