#pragma once
// The buttons of the shape editor that build the chain of legs: their control
// names, captions (the tool tips the user sees), what they ask and what they
// write into the segment grid.
#include <QList>
#include <QString>

namespace cv {

struct ChainButton {
    enum class Kind {
        Horizontal,  // angle row: r := 90, r+1 := length; leg row: r := length
        Vertical,    // r = 1: r := length; otherwise r := 90, r+1 := length
        Diagonal,    // r := angle, r+1 := length
        Hook,        // r := bend, r+1 := length
        StartHook,   // reset; row 1 hook, row 2 bend, row 3 body
        StartDiagonal, // reset to the swapped layout; row 1 angle, row 2 length
        EndL,        // r := 90, r+1 := length, code by the leg above
        End180,      // r := 180, r+1 := length, code by the leg above
    };

    QString name;     // control name
    QString caption;  // caption and tool tip
    Kind kind;
    QString code;     // code on the leg row (the hook's code for StartHook)
    QString bend;     // Hook and StartHook: the value written on the angle row
    QString bodyCode; // StartHook: the code of the body after the hook
    QString prompt = QStringLiteral("Digite la Longitud");
    QString title = QStringLiteral("Longitud de Cuerpo");
};

const QList<ChainButton>& chainButtons();
const ChainButton* findChainButton(const QString& name);

} // namespace cv
