/*
 * Asks which circular stirrup shape to use through the window "CirculosSg" and passes the answer
 * to `use` once that window closes.
 */
#include "forms/CircularStirrupQuestion.h"

#include "forms/AppContext.h"
#include "forms/Dialogs.h"
#include "forms/FormModel.h"
#include "forms/WindowHost.h"

namespace cv {

void askCircularStirrup(AppContext& context, std::function<void(const QString& shapeCode)> use)
{
    // Cleared first so a code left by an earlier question cannot pass for this answer.
    context.circularStirrupCode.clear();
    context.dialogs->setBusy(false);
    FormModel* question = context.host ? context.host->open(QStringLiteral("CirculosSg"), true) : nullptr;
    // Runs later from the closed signal, after this function has returned, so `use` is copied into
    // the lambda.
    const auto answer = [&context, use] {
        Hourglass hourglass(*context.dialogs);
        const QString code = context.circularStirrupCode;
        use(code.isEmpty() ? QString::fromLatin1(CircularStirrupWithoutHooks) : code);
    };
    if (!question) {
        // No window to ask with: the shape stays as it was.
        answer();
        return;
    }
    QObject::connect(question, &FormModel::closed, question, answer);
}

} // namespace cv
