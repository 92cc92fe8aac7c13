/*
 * Gives the default progress dialog and the words that name icons, buttons and answers in
 * transcripts and scripts, with a reverse lookup for answers read from a script.
 */
#include "forms/Dialogs.h"

namespace cv {

namespace {
class SilentProgress : public Progress {
public:
    // Never asks to stop, so a caller runs every step.
    bool step(int, const QString&) override { return true; }
};
} // namespace

std::unique_ptr<Progress> Dialogs::progress(const QString& title, int total)
{
    Q_UNUSED(title);
    Q_UNUSED(total);
    return std::make_unique<SilentProgress>();
}

QString iconName(Icon icon)
{
    switch (icon) {
    case Icon::None: return QStringLiteral("none");
    case Icon::Error: return QStringLiteral("error");
    case Icon::Question: return QStringLiteral("question");
    case Icon::Warning: return QStringLiteral("warning");
    case Icon::Information: return QStringLiteral("information");
    }
    // Reached only for a value outside the enum, which gives empty text.
    return {};
}

QString buttonsName(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QStringLiteral("OK");
    case Buttons::OkCancel: return QStringLiteral("OKCancel");
    case Buttons::YesNo: return QStringLiteral("YesNo");
    case Buttons::YesNoCancel: return QStringLiteral("YesNoCancel");
    }
    return {};
}

QString answerName(Answer answer)
{
    switch (answer) {
    case Answer::None: return QStringLiteral("(cerrado)");
    case Answer::Ok: return QStringLiteral("Aceptar");
    case Answer::Cancel: return QStringLiteral("Cancelar");
    case Answer::Yes: return QStringLiteral("Sí");
    case Answer::No: return QStringLiteral("No");
    }
    return {};
}

std::optional<Answer> answerFromName(const QString& name)
{
    // Trimmed and lowercased, so " Sí " and "YES" both read as Yes; Spanish and English words are
    // taken, and "si" without the accent too.
    const QString n = name.trimmed().toLower();
    if (n == u"aceptar" || n == u"ok")
        return Answer::Ok;
    if (n == u"cancelar" || n == u"cancel")
        return Answer::Cancel;
    if (n == u"sí" || n == u"si" || n == u"yes")
        return Answer::Yes;
    if (n == u"no")
        return Answer::No;
    // Closing the box reads as Answer::None, which answerName writes as "(cerrado)".
    if (n == u"cerrar" || n == u"close")
        return Answer::None;
    // Any other word gives no answer rather than a guess.
    return std::nullopt;
}

} // namespace cv
