/*
 * Builds the stirrup window and refills every result label from StirrupCalculator whenever one of
 * the six inputs changes. section() reads the inputs as numbers, and recompute() writes one length
 * for each bar and hook into the label named by resultName. The Nuevo button clears the inputs and
 * recomputes, and RecubrimientoMinimo asks the host to open the cover sheet.
 */
#include "aids/Estribos.h"

#include "data/ValueText.h"
#include "forms/WindowHost.h"

namespace cv {

const QStringList& Estribos::inputs()
{
    static const QStringList names = {"Fb", "Fh", "R1", "R2", "R3", "R4"};
    return names;
}

// Deg135 gives the prefix "E135_" and any other hook gives "E90_", so bar 4 with a 90° hook is
// named "E90_4".
QString Estribos::resultName(int bar, StirrupHook hook)
{
    return (hook == StirrupHook::Deg135 ? QStringLiteral("E135_") : QStringLiteral("E90_")) + QString::number(bar);
}

Estribos::Estribos(AppContext& context) : FormModel(QStringLiteral("Estribos"), context)
{
    setCaption(QStringLiteral("Estribos"));
    add(QStringLiteral("Viga"), ControlKind::Label, QStringLiteral("Viga"));
    add(QStringLiteral("Fb"), ControlKind::Text);
    add(QStringLiteral("Fh"), ControlKind::Text);
    add(QStringLiteral("Recubrimiento"), ControlKind::Label, QStringLiteral("Recubrimiento"));
    for (int i = 1; i <= 4; ++i)
        add(QStringLiteral("R%1").arg(i), ControlKind::Text);
    add(QStringLiteral("RecubrimientoMinimoTexto"), ControlKind::Label, QStringLiteral("Recubrimiento Minimo"));
    add(QStringLiteral("RecubrimientoMinimo"), ControlKind::Button, QStringLiteral("..."));

    add(QStringLiteral("Titulo"), ControlKind::Label, QStringLiteral("Longitud  estribo - cm"));
    add(QStringLiteral("GanchoEstandar"), ControlKind::Label, QStringLiteral("Gancho Estandar"));
    add(QStringLiteral("BarraNo"), ControlKind::Label, QStringLiteral("Barra No."));
    add(QStringLiteral("Columna135"), ControlKind::Label, QStringLiteral("135º"));
    add(QStringLiteral("Columna90"), ControlKind::Label, QStringLiteral("90º"));
    // For each bar from FirstBar to LastBar this adds a caption and one result label per hook,
    // named by resultName so that recompute finds them.
    for (int bar = StirrupCalculator::FirstBar; bar <= StirrupCalculator::LastBar; ++bar) {
        add(QStringLiteral("Barra%1").arg(bar), ControlKind::Label, QString::number(bar));
        for (StirrupHook hook : StirrupCalculator::Hooks)
            add(resultName(bar, hook), ControlKind::Label);
    }
    add(QStringLiteral("Nuevo"), ControlKind::Button, QStringLiteral("&Nuevo"));
    add(QStringLiteral("Cerrar"), ControlKind::Button, QStringLiteral("&Cerrar"));
    // Runs once with the still empty inputs, so every result label holds a value before the first
    // edit.
    recompute();
}

StirrupSection Estribos::section() const
{
    const auto value = [this](const char* name) { return leadingNumber(control(QString::fromLatin1(name)).text()); };
    return {value("Fb"), value("Fh"), value("R1"), value("R2"), value("R3"), value("R4")};
}

void Estribos::recompute()
{
    const StirrupSection s = section();
    for (int bar = StirrupCalculator::FirstBar; bar <= StirrupCalculator::LastBar; ++bar)
        for (StirrupHook hook : StirrupCalculator::Hooks)
            control(resultName(bar, hook)).setText(numberText(StirrupCalculator::length(s, bar, hook)));
}

void Estribos::onChange(const QString& name)
{
    // Changes to any control other than the six inputs are ignored.
    if (!inputs().contains(name))
        return;
    recompute();
    // Typing the first cover sets all four; each can be changed afterwards.
    if (name == u"R1") {
        // The first recompute saw the old R2..R4; once R1's text is copied into them, the results
        // are computed again.
        const QString cover = control(name).text();
        for (const char* other : {"R2", "R3", "R4"})
            control(QString::fromLatin1(other)).setText(cover);
        recompute();
    }
}

void Estribos::onClick(const QString& name)
{
    if (name == u"Nuevo") {
        for (const QString& input : inputs())
            control(input).setText(QString());
        recompute();
    } else if (name == u"Cerrar") {
        close();
    } else if (name == u"RecubrimientoMinimo") {
        // Without a host the button does nothing.
        if (context().host)
            context().host->open(QStringLiteral("ConcretoV"));
    }
}

} // namespace cv
