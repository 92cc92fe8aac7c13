/*
 * Builds the development and lap length window as named controls and keeps its results in step
 * with the inputs. load fills the bar and concrete lists from LapLengths. Picking a concrete
 * copies its MPa and kg/cm² figures into the hidden FMPA and FKG1 labels. A pick or a top-bar
 * click recalculates once a bar and a concrete are known. calculate reads the inputs back from the
 * controls' texts and writes each output of LapLengths::compute into the label of the same name.
 */
#include "aids/Longitudd.h"

#include "aids/LapLengths.h"
#include "data/ValueText.h"

namespace cv {

const char* const Longitudd::Caption =
    "Longitud de Desarrollo y Traslapos de Barras Corrugadas  VK-60   fy  60.000 p.s.i.";

const char* const Longitudd::LapTypesText =
    "T I P O S   D E    T R A S L A P O S - NSR-10- C.12\n"
    "As colocado / As requerido | Porcentaje máximo de As empalmado en la longitud de traslapo requerida\n"
    " | 50% | 100%\n"
    "Mayor o igual a 2 | CLASE  A | CLASE  B\n"
    "Menor que 2 | CLASE  B | CLASE  B";

const char* const Longitudd::NotesText =
    "N O T A S\n"
    "1 .  Si no se cumplen las condiciones\n"
    "mínimas,  pero   sí   los  articulos\n"
    "C.7.6.1  y  C.7.7 del código NSR-10\n"
    "los valores de  l  y del  traslapo  se\n"
    "deberán incrementar en un 50 %\n"
    " 2.   El valor de l   puede multiplicarse por\n"
    "la relación:\n"
    "As requerido / As colocado";

namespace {
// Captions of the window, by the label that shows them.
const struct {
    const char* name;
    const char* text;
} captions[] = {
    {"TituloDesarrollo", "L O N G I T U D    D E    D E S A R R O L L O     l   - mm - NSR-10- C.12"},
    {"TituloTraslapos", "T R A S L A P O S  - mm-   NSR-10- C.12"},
    {"ValoresCalculados", "Valores  Calculados"},
    {"ValoresSugeridos", "Valores apróx. Sugeridos"},
    {"ACompresion", "a Compresión"},
    {"ATraccion", "a Tracción"},
    {"GanchoEstandar", "Gancho Estandar"},
    {"Sin", "Sin"},
    {"Con", "Con"},
    {"Clase", "CLASE"},
    {"ClaseA", "A"},
    {"ClaseB", "B"},
    {"CondicionesMinimas", "Condiciones mínimas"},
    {"SeparacionTexto", "Separación entre barras"},
    {"RecubrimientoTexto", "Recubrimiento libre"},
    {"BarraSuperior", "Barra Superior"},
    {"BarraSuperior2", "Tiene más de 30 cm de"},
    {"BarraSuperior3", "Concreto por debajo"},
};
} // namespace

Longitudd::Longitudd(AppContext& context) : FormModel(QStringLiteral("Longitudd"), context)
{
    setCaption(QString::fromUtf8(Caption));
    for (const auto& c : captions)
        add(QString::fromLatin1(c.name), ControlKind::Label, QString::fromUtf8(c.text));
    add(QStringLiteral("FDiametro"), ControlKind::List);
    add(QStringLiteral("Longitudd"), ControlKind::List);
    // FSi(0) starts checked, so until the user clicks an option the window computes for a top bar.
    add(QStringLiteral("FSi(0)"), ControlKind::Option, QStringLiteral("si")).setChecked(true);
    add(QStringLiteral("FSi(1)"), ControlKind::Option, QStringLiteral("no"));
    // Internal values, hidden behind the concrete list on screen.
    add(QStringLiteral("FKG"), ControlKind::Label, QStringLiteral("420")).setVisible(false);
    add(QStringLiteral("FMPA"), ControlKind::Label).setVisible(false);
    add(QStringLiteral("FKG1"), ControlKind::Label).setVisible(false);
    // One label per name of outputNames(); calculate clears these same labels by name before
    // filling them.
    for (const QString& name : LapLengths::outputNames())
        add(name, ControlKind::Label);
    // Class B laps in compression do not exist: shaded cells that stay empty.
    for (const char* name : {"Label1(43)", "Label1(47)"})
        add(QString::fromLatin1(name), ControlKind::Label).setBackColor(QColor(0xC0, 0xC0, 0xC0));
    add(QStringLiteral("TiposTraslapos"), ControlKind::Label, QString::fromUtf8(LapTypesText));
    add(QStringLiteral("Notas"), ControlKind::Label, QString::fromUtf8(NotesText));
    add(QStringLiteral("Cerrar"), ControlKind::Button, QStringLiteral("&Cerrar"));
}

void Longitudd::load()
{
    // The concrete list shows each grade's listText; onPick turns the picked text back into its
    // grade with concreteByListText.
    control(QStringLiteral("FDiametro")).setItems(LapLengths::bars());
    QStringList concretes;
    for (const ConcreteGrade& grade : LapLengths::concretes())
        concretes << grade.listText;
    control(QStringLiteral("Longitudd")).setItems(concretes);
}

// True when the control shows any text, which serves as the sign that an input has been chosen.
bool Longitudd::filled(const char* name) const
{
    return !control(QString::fromLatin1(name)).text().isEmpty();
}

void Longitudd::onPick(const QString& name)
{
    if (name == u"Longitudd") {
        // A row that matches none of the grades leaves the values as they were.
        if (const auto grade = LapLengths::concreteByListText(control(name).text())) {
            control(QStringLiteral("FMPA")).setText(grade->mpa);
            control(QStringLiteral("FKG1")).setText(grade->kgcm2);
        }
        // Both hidden values come from the same row, so a matched concrete fills both; the
        // calculation still waits for a bar.
        if (filled("FMPA") && filled("FKG1") && filled("FDiametro"))
            calculate();
    } else if (name == u"FDiametro") {
        // Before a concrete is picked FMPA is empty, so picking a bar alone computes nothing.
        if (filled("FMPA") && filled("FKG") && filled("FDiametro"))
            calculate();
    }
}

void Longitudd::onClick(const QString& name)
{
    if (name == u"FSi(0)" || name == u"FSi(1)") {
        // The two options are one choice: exactly one of them is set.
        const QString other = name == u"FSi(0)" ? QStringLiteral("FSi(1)") : QStringLiteral("FSi(0)");
        // The other option gets the opposite state of the clicked one: clicking FSi(1) so that it
        // is checked unchecks FSi(0), and calculate then reads topBar as false.
        control(other).setChecked(!control(name).checked());
        if (filled("FMPA") && filled("FKG") && filled("FDiametro"))
            calculate();
    } else if (name == u"Cerrar") {
        close();
    }
}

void Longitudd::calculate()
{
    // Every output label but Label1(25) is cleared first, so labels that compute does not fill
    // this time do not keep figures of an earlier input. When compute returns nothing, all of them
    // stay cleared.
    for (const QString& name : LapLengths::outputNames())
        if (name != u"Label1(25)")
            control(name).setText(QString());
    LapInput input;
    input.bar = leadingNumber(control(QStringLiteral("FDiametro")).text());
    input.fy = leadingNumber(control(QStringLiteral("FKG")).text());
    input.fc = leadingNumber(control(QStringLiteral("FMPA")).text());
    input.topBar = control(QStringLiteral("FSi(0)")).checked();
    for (const LapOutput& output : LapLengths::compute(input))
        control(output.name).setText(output.text);
}

} // namespace cv
