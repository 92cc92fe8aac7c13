#include "aids/Espirales.h"

#include "barlist/BarListSession.h"
#include "data/Database.h"
#include "data/ValueText.h"
#include "forms/WindowHost.h"

#include <cmath>

namespace cv {

namespace {
// Captions of the window, by the label that shows them.
const struct {
    const char* name;
    const char* text;
} captions[] = {
    {"Frame1", "Calculo de Espirales"},
    {"DiametroBarra", "Diámetro de la Barra"},
    {"DiametroEspiral", "Diámetro del Espiral"},
    {"Separacion", "Separación entre vueltas"},
    {"SeparacionSeccion1", "Sección #1"},
    {"SeparacionSeccion2", "Sección #2"},
    {"SeparacionSeccion3", "Sección #3"},
    {"LongitudPilote", "Longitud del pilote"},
    {"LongitudSeccion1", "Sección #1"},
    {"LongitudSeccion2", "Sección #2"},
    {"LongitudSeccion3", "Sección #3"},
    {"TraslapoTexto", "Traslapo"},
    {"TotalPilotes", "Total pilotes"},
    {"Frame2", "Calculos"},
    {"Perimetro", "Perimetro"},
    {"NumeroVueltas", "Número de vueltas"},
    {"VueltasSeccion1", "Sección #1"},
    {"VueltasSeccion2", "Sección #2"},
    {"VueltasSeccion3", "Sección #3"},
    {"LongitudSinTraslapo", "Longitud sin traslapo"},
    {"EspiralesSinTraslapo", "Número de espirales sin traslapo"},
    {"LongitudTraslapo", "Longitud traslapo"},
    {"EspiralesPorPilote", "Número de espirales por pilote"},
    {"TotalEspirales", "Total espirales a pedir"},
    {"EspiralesEnteras", "Espirales de 11.99 cm"},
    {"UnEspiral", "1 Espiral de"},
    {"Centimetros", "cm"},
};

const QString SpiralLetters = QStringLiteral("ES");
constexpr double WholeBarCm = 1199;

QString shownText(double value) { return numberText(SpiralCalculator::shown(value)); }

// Sets an option of the editor for a while and puts it back afterwards.
class SwitchedOption {
public:
    SwitchedOption(BarListSession& session, EditorOption option, bool on)
        : m_session(session), m_option(option), m_was(session.option(option))
    {
        m_session.setOption(m_option, on);
    }
    ~SwitchedOption() { m_session.setOption(m_option, m_was); }
    SwitchedOption(const SwitchedOption&) = delete;
    SwitchedOption& operator=(const SwitchedOption&) = delete;

private:
    BarListSession& m_session;
    EditorOption m_option;
    bool m_was;
};

// The first row of an emptied grid: the starting mark "1" and no bar.
bool holdsOnlyStartingMark(const BarGrid& bars, int row)
{
    return row == 1 && bars.text(BarGrid::Mark, row) == u"1" && bars.text(BarGrid::Diameter, row).isEmpty()
        && bars.text(BarGrid::ShapeCode, row).isEmpty();
}
} // namespace

const QStringList& Espirales::inputs()
{
    static const QStringList names = {"Text1", "Text2", "Text3", "Text4", "Text5",
                                      "Text6", "Text7", "Text8", "Text9"};
    return names;
}

const QStringList& Espirales::outputs()
{
    static const QStringList names = {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis",
                                      "Siete", "Ocho", "Nueve", "Label2", "Label3"};
    return names;
}

Espirales::Espirales(AppContext& context) : FormModel(QStringLiteral("Espirales"), context)
{
    setCaption(QStringLiteral("Espirales"));
    for (const auto& c : captions)
        add(QString::fromLatin1(c.name), ControlKind::Label, QString::fromUtf8(c.text));
    add(QStringLiteral("Combo1"), ControlKind::Combo, QStringLiteral("3"));
    for (const QString& name : inputs())
        add(name, ControlKind::Text);
    for (const QString& name : outputs())
        add(name, ControlKind::Label);
    add(QStringLiteral("Enviar"), ControlKind::Button, QStringLiteral("&Enviar"));
    add(QStringLiteral("Limpiar"), ControlKind::Button, QStringLiteral("&Limpiar"));
    add(QStringLiteral("Cerrar"), ControlKind::Button, QStringLiteral("&Cerrar"));
    recompute();
}

void Espirales::load()
{
    // Spirals are bent from bars; the wire sizes (in mm) are not offered.
    QStringList sizes;
    QSqlQuery q = context().mainDb.exec(
        QStringLiteral("Select Codigo From Diametro Where Nombre Not Like '%mm%' Order By Orden Desc"));
    while (q.next())
        sizes << q.value(0).toString();
    control(QStringLiteral("Combo1")).setItems(sizes);
}

SpiralInput Espirales::input() const
{
    const auto value = [this](const QString& name) { return SpiralCalculator::inputValue(control(name).text()); };
    SpiralInput in;
    in.diameter = value(QStringLiteral("Text1"));
    for (int i = 0; i < 3; ++i) {
        in.pitch[i] = value(QStringLiteral("Text%1").arg(2 + i));
        in.length[i] = value(QStringLiteral("Text%1").arg(5 + i));
    }
    in.lap = value(QStringLiteral("Text8"));
    in.piles = value(QStringLiteral("Text9"));
    return in;
}

void Espirales::recompute()
{
    // A section's pitch or length typed as "0" means the section is not used.
    for (int i = 2; i <= 7; ++i) {
        Control& c = control(QStringLiteral("Text%1").arg(i));
        if (c.text() == u"0")
            c.setText(QString());
    }
    m_result = SpiralCalculator::compute(input());
    const SpiralResult& r = m_result;
    control(QStringLiteral("Uno")).setText(shownText(r.perimeter));
    control(QStringLiteral("Dos")).setText(shownText(r.turns[0]));
    control(QStringLiteral("Tres")).setText(shownText(r.turns[1]));
    control(QStringLiteral("Cuatro")).setText(shownText(r.turns[2]));
    control(QStringLiteral("Cinco")).setText(shownText(r.developed));
    control(QStringLiteral("Seis")).setText(shownText(r.spirals));
    control(QStringLiteral("Siete")).setText(shownText(r.lapLength));
    control(QStringLiteral("Ocho")).setText(shownText(r.perPile));
    control(QStringLiteral("Nueve")).setText(shownText(r.total));
    control(QStringLiteral("Label2")).setText(QString::number(r.wholeBars));
    control(QStringLiteral("Label3")).setText(numberText(r.remainderMetres));
}

void Espirales::onChange(const QString& name)
{
    if (inputs().contains(name) || name == u"Combo1")
        recompute();
}

void Espirales::onPick(const QString& name)
{
    if (name == u"Combo1")
        recompute();
}

void Espirales::onClick(const QString& name)
{
    if (name == u"Enviar") {
        send();
    } else if (name == u"Limpiar") {
        for (const QString& input : inputs())
            control(input).setText(QString());
        recompute();
    } else if (name == u"Cerrar") {
        close();
    }
}

void Espirales::send()
{
    BarListSession* editor = BarListSession::ofOpenEditor(context());
    if (!editor)
        return;
    BarGrid& bars = editor->bars();
    int row = 0;
    for (int r = 1; r <= bars.rowCount() && !row; ++r)
        if (bars.text(BarGrid::Mark, r).isEmpty() || holdsOnlyStartingMark(bars, r))
            row = r;
    if (!row)
        return;
    recompute();
    // A bar of no length or a line of no bars is not an order: only what the
    // piles really take is written.
    const double remainderCm = std::nearbyint(m_result.remainderMetres * 100);
    if (m_result.wholeBars <= 0 && remainderCm <= 0)
        return;
    // An emptied grid shows the mark "1" in its first row; that row holds no
    // bar yet, so the spirals take its place instead of following it.
    if (holdsOnlyStartingMark(bars, row))
        bars.setText(BarGrid::Mark, row, QString());
    if (m_result.wholeBars > 0) {
        if (!writeBar(*editor, row, WholeBarCm, QString::number(m_result.wholeBars)))
            return;
        ++row;
    }
    if (remainderCm > 0)
        writeBar(*editor, row, remainderCm, QStringLiteral("1"));
}

bool Espirales::writeBar(BarListSession& editor, int row, double lengthCm, const QString& pieces)
{
    BarGrid& bars = editor.bars();
    const QString mark = control(QStringLiteral("Combo1")).text() + numberText(lengthCm) + SpiralLetters;
    bars.insertRow(row); // the element weight stays in its cell

    // The row is filled from its mark as a typed mark fills it, whatever the
    // mark language is set to (as the editor's own sequences do). Standard
    // hooks are left out meanwhile: a spiral has none, and their derived
    // straight part would check the spiral's still empty length and call it 0.
    {
        const SwitchedOption markLanguage(editor, EditorOption::MarkLanguage, true);
        const SwitchedOption standardHooks(editor, EditorOption::StandardHooks, false);
        editor.typeCell(EditorGrid::Bars, row, BarGrid::Mark, mark);
    }
    if (bars.text(BarGrid::Mark, row).isEmpty() || bars.text(BarGrid::ShapeCode, row).isEmpty()) {
        bars.deleteRow(row); // refused; the editor's message said why
        editor.refreshElementWeight();
        return false;
    }

    DimensionGrid& dims = editor.dims();
    if (dims.lineCount() >= 1)
        dims.setValue(1, numberText(lengthCm));
    if (dims.lineCount() >= 2)
        dims.setValue(2, control(QStringLiteral("Text1")).text());
    bars.setText(BarGrid::Length, row, numberText(lengthCm));
    bars.setText(BarGrid::Pieces, row, pieces);
    editor.copyDimensions(row);
    bars.setText(BarGrid::Mark, row, mark);
    bars.setText(BarGrid::CompanyMark, row, mark);
    bars.applyQuantity(bars.quantity()); // the inserted row's total
    editor.refreshElementWeight();
    return true;
}

void registerSpiralForm()
{
    FormRegistry::instance().add(QStringLiteral("Espirales"), [](AppContext& c) { return std::make_unique<Espirales>(c); });
}

} // namespace cv
