/*
 * Builds the fixed table of the shape editor's chain buttons once and looks buttons up by control
 * name. buildButtons lists each button's name, caption, kind, leg code and optional bend value. A
 * second pass then sets the prompts, titles and body codes that differ from the struct's defaults.
 * The table lives in a function-local static, so pointers returned by findChainButton stay valid
 * for the rest of the program; an unknown name gives nullptr.
 */
#include "shapes/ChainButtons.h"

namespace cv {

namespace {
using K = ChainButton::Kind;

QList<ChainButton> buildButtons()
{
    // Names, codes and bends are read as Latin-1 and captions as UTF-8. `bend` defaults to empty,
    // and bodyCode is left empty for the second pass.
    auto b = [](const char* name, const char* caption, K kind, const char* code, const char* bend = "") {
        return ChainButton{QString::fromLatin1(name), QString::fromUtf8(caption), kind, QString::fromLatin1(code),
                           QString::fromLatin1(bend), QString()};
    };
    QList<ChainButton> list{
        b("LineaDerecha", "Linea Recta Hacia la Derecha", K::Horizontal, "H"),
        b("LineaIzquierda", "Linea Recta Hacia la Izquierda", K::Horizontal, "HI"),
        b("LineaArriba", "Linea Recta Hacia Arriba", K::Vertical, "VA"),
        b("LineaAbajo", "Linea Recta Hacia Abajo", K::Vertical, "V"),
        b("DiagonalAbajoDerecha", "Linea Diagonal Hacia Abajo a la Derecha", K::Diagonal, "DAD"),
        b("DiagonalArribaDerecha", "Linea Diagonal Hacia Arriba a la Derecha", K::Diagonal, "DAI"),
        b("DiagonalArribaIzquierda", "Linea Diagonal Hacia Arriba a la  Izquierda", K::Diagonal, "DD"),
        b("DiagonalAbajoIzquierda", "Linea Diagonal Hacia Abajo a la Izquierda", K::Diagonal, "DI"),
        b("GanchoAbajoDerechaH", "Gancho 180 Hacia Abajo a la Derecha Horizontal", K::Hook, "HAD", "-180"),
        b("GanchoArribaIzquierdaH", "Gancho 180 Hacia Arriba a la Izquierda Horizontal", K::Hook, "GH", "180"),
        b("GanchoArribaDerechaH", "Gancho 180 Hacia Arriba a la Derecha Horizontal", K::Hook, "GD", "180"),
        b("GanchoAbajoIzquierdaH", "Gancho 180 Hacia Abajo a la Izquierda Horizontal", K::Hook, "HAI", "-180"),
        b("GanchoAbajoDerechaV", "Gancho 180 Hacia Abajo a la Derecha Vertical", K::Hook, "GV", "-180"),
        b("GanchoAbajoIzquierdaV", "Gancho 180 Hacia Abajo a la Izquierda Vertical", K::Hook, "GVI", "180"),
        b("GanchoArribaDerechaV", "Gancho 180 Hacia Arriba a la Derecha Vertical", K::Hook, "GVA", "-180"),
        b("GanchoArribaIzquierdaV", "Gancho 180 Hacia Arriba a la Izquierda Vertical", K::Hook, "GVAI", "-180"),
        b("IniciaGanchoL", "Inicia en forma de Gancho el L", K::StartHook, "V", "90"),
        b("IniciaGancho180", "Inicia con Gancho de 180", K::StartHook, "HI", "-180"),
        b("IniciaDiagonalMenos90", "Inicia Diagonal menos de 90", K::StartDiagonal, "DAD"),
        b("IniciaDiagonalMas90", "Inicia Diagonal mas de 90", K::StartDiagonal, "DAI"),
        b("FinalizaGanchoL", "Finaliza en forma de Gancho en L", K::EndL, "", "90"),
        b("FinalizaGancho180", "Inicia con Gancho de 180", K::End180, "", "180"),
    };
    for (ChainButton& button : list) {
        if (button.name == u"LineaAbajo")
            button.title = QStringLiteral("Londitud de Cuerpo");
        if (button.name == u"GanchoAbajoIzquierdaV")
            button.prompt = QStringLiteral("Digite la Longitud, con gancho de 180 grados");
        // IniciaGanchoL (code V) gets body code H, and IniciaGancho180 (code HI) gets HAD.
        if (button.kind == K::StartHook)
            button.bodyCode = button.code == u"V" ? QStringLiteral("H") : QStringLiteral("HAD");
        if (button.kind == K::EndL) {
            button.prompt = QStringLiteral("Digite la Longitud del Gancho");
            button.title = QStringLiteral("Londitud de Gancho");
        }
    }
    return list;
}
} // namespace

const QList<ChainButton>& chainButtons()
{
    // Built on first use only; the initialisation of a local static runs once, even across
    // threads.
    static const QList<ChainButton> buttons = buildButtons();
    return buttons;
}

const ChainButton* findChainButton(const QString& name)
{
    // A linear search over the 22 entries, returning the first name that matches.
    for (const ChainButton& button : chainButtons())
        if (button.name == name)
            return &button;
    return nullptr;
}

} // namespace cv
