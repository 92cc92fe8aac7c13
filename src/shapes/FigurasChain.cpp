// The buttons that build the chain of legs in the segment grid.
#include "data/ValueText.h"
#include "shapes/ChainButtons.h"
#include "shapes/Figuras.h"

namespace cv {

namespace {
const QString AnglePrompt = QStringLiteral("Digite los Grados");
const QString AngleTitle = QStringLiteral("Grados");
const QString NinetyDegrees = QStringLiteral("90");
} // namespace

bool Figuras::chainButton(const QString& name)
{
    const ChainButton* button = findChainButton(name);
    if (!button)
        return false;
    switch (button->kind) {
    case ChainButton::Kind::StartHook:
    case ChainButton::Kind::StartDiagonal:
        startChain(name);
        break;
    case ChainButton::Kind::EndL:
    case ChainButton::Kind::End180:
        endChain(name);
        break;
    default:
        appendLeg(name);
        break;
    }
    return true;
}

std::optional<QString> Figuras::askValue(const QString& prompt, const QString& title)
{
    const auto typed = dialogs().input(prompt, title, QString());
    if (!typed || typed->trimmed().isEmpty())
        return std::nullopt;
    return typed->trimmed();
}

void Figuras::appendLeg(const QString& name)
{
    const ChainButton& button = *findChainButton(name);
    const int r = m_grid.firstEmptyRow();
    if (r == 0)
        return; // the grid is full
    // A leg on its own row, or a bend followed by the leg.
    const bool single = (button.kind == ChainButton::Kind::Horizontal && !m_grid.isAngleRow(r))
        || (button.kind == ChainButton::Kind::Vertical && r == 1);
    if (!single && r + 1 > SegmentGrid::Rows)
        return; // no room for the bend and its leg

    QString bend = button.bend;
    if (button.kind == ChainButton::Kind::Horizontal || button.kind == ChainButton::Kind::Vertical)
        bend = NinetyDegrees;
    if (button.kind == ChainButton::Kind::Diagonal) {
        const auto angle = askValue(AnglePrompt, AngleTitle);
        if (!angle)
            return;
        if (button.code == u"DAD" && leadingNumber(*angle) > 180) {
            dialogs().message(QStringLiteral(" El angulo no puede ser mayor de 180º"), Icon::Error, Buttons::Ok);
            return;
        }
        bend = *angle;
    }
    const auto length = askValue(button.prompt, button.title);
    if (!length)
        return;

    if (single) {
        m_grid.setValue(r, *length);
        m_grid.setCode(r, button.code);
    } else {
        m_grid.setValue(r, bend);
        m_grid.setValue(r + 1, *length);
        m_grid.setCode(r + 1, button.code);
    }
    redraw();
}

void Figuras::startChain(const QString& name)
{
    const ChainButton& button = *findChainButton(name);
    if (m_grid.hasValue(1)
        && dialogs().message(QStringLiteral("Ya hay una figura iniciada esta seguro de sobre escribir"), Icon::Question,
                             Buttons::YesNo) != Answer::Yes)
        return;

    if (button.kind == ChainButton::Kind::StartHook) {
        m_grid.reset(SegmentGrid::Layout::Normal);
        const auto hook = askValue(QStringLiteral("Digite la longitud del gancho"), button.title);
        const auto body = hook ? askValue(QStringLiteral("Digite la longitud del cuerpo despues del gancho"), button.title)
                               : std::nullopt;
        if (hook && body) {
            m_grid.setValue(1, *hook);
            m_grid.setCode(1, button.code);
            m_grid.setValue(2, button.bend);
            m_grid.setValue(3, *body);
            m_grid.setCode(3, button.bodyCode);
        }
    } else {
        m_grid.reset(SegmentGrid::Layout::Swapped);
        const auto angle = askValue(AnglePrompt, AngleTitle);
        const auto length = angle ? askValue(button.prompt, button.title) : std::nullopt;
        if (angle && length) {
            m_grid.setValue(1, *angle);
            m_grid.setValue(2, *length);
            m_grid.setCode(2, button.code);
        }
    }
    redraw();
}

void Figuras::endChain(const QString& name)
{
    const ChainButton& button = *findChainButton(name);
    const int r = m_grid.firstEmptyRow();
    if (r == 0 || r + 1 > SegmentGrid::Rows)
        return;
    const auto length = askValue(button.prompt, button.title);
    if (!length)
        return;

    const QString above = m_grid.code(r - 1);
    QString code;
    if (button.kind == ChainButton::Kind::EndL) {
        if (above == u"H" || above == u"HAD")
            code = QStringLiteral("VA");
        else if (above == u"V" || above == u"VA")
            code = QStringLiteral("HI");
    } else {
        if (above == u"H")
            code = QStringLiteral("GH");
        else if (above == u"VA")
            code = QStringLiteral("GVI");
        else if (above == u"V")
            code = QStringLiteral("GVAI");
    }
    m_grid.setValue(r, button.bend);
    m_grid.setValue(r + 1, *length);
    m_grid.setCode(r + 1, code);
    redraw();
}

void Figuras::eliminarUltimaCota()
{
    // The first odd row without a value lies just past the last leg; with
    // every odd row filled the last leg is the last one the grid holds.
    int g = m_grid.firstEmptyOddRow();
    if (g == 0)
        g = SegmentGrid::Rows + 1;
    // The last leg and the bend before it. In the swapped layout the leg sits
    // on the even row after its angle, one row later than in the normal layout.
    const int leg = m_grid.layout() == SegmentGrid::Layout::Normal ? g - 2 : g - 1;
    m_grid.clearRow(leg);
    m_grid.clearRow(leg - 1);
    redraw();
}

} // namespace cv
