// Stock products and standard meshes in the editor: the two mode buttons
// and the question before leaving what is typed; the shape editor's button.
#include "barlist/Form3.h"
#include "forms/WindowHost.h"

namespace cv {

namespace {
const QString StockCaption = QStringLiteral("Productos de Stock");
const QString MeshCaption = QStringLiteral("Mallas Estandar");
const QString BarsCaption = QStringLiteral("Figurado");
} // namespace

void Form3::switchMode(const QString& button)
{
    Control& stockButton = control(QStringLiteral("Command3"));
    Control& meshButton = control(QStringLiteral("Command5"));
    const bool toBars = control(button).text() == BarsCaption;
    const bool toStock = !toBars && button == u"Command3";
    const ListKey key = listKey();
    const bool askable = toStock ? !key.list.isEmpty() : !key.sector.isEmpty();
    if (!key.client.isEmpty() && !key.site.isEmpty() && askable && !saveQuestion())
        return;

    Hourglass hourglass(dialogs());
    showLogo();
    m_session.clearDimensions();
    if (toBars) {
        showGridFor(QString());
        control(QStringLiteral("FElemento")).setText(QString());
        control(QStringLiteral("FElemento")).setEnabled(true);
        control(QStringLiteral("FCantidad")).setEnabled(true);
        control(QStringLiteral("ElementosD")).setText(QString());
        requestFocus(QStringLiteral("ElementosD"));
        stockButton.setText(StockCaption);
        meshButton.setText(MeshCaption);
        bars().applyElementWeightSum();
        stock().applyElementWeightSum();
        // The stock or mesh element is closed: the list's weight counts it again.
        showStoredListWeight();
        return;
    }
    const QString element = toStock ? QStringLiteral("Productos Stock") : QStringLiteral("Malla Estandar");
    control(QStringLiteral("FElemento")).setText(element);
    showGridFor(element);
    control(QStringLiteral("Mallas1")).setVisible(false);
    control(QStringLiteral("FElemento")).setEnabled(false);
    loadElement();
    control(QStringLiteral("FCantidad")).setText(QStringLiteral("1"));
    control(QStringLiteral("FCantidad")).setEnabled(false);
    m_session.resetBars();
    applyQuantityFormulas();
    stockButton.setText(toStock ? BarsCaption : StockCaption);
    meshButton.setText(toStock ? MeshCaption : BarsCaption);
    // The next thing typed is the first item's code, not a press of the button.
    Sheet& items = toStock ? stock().sheet() : mesh().sheet();
    items.setActiveCell(1, 1);
    items.revealActiveCell();
    requestFocus(toStock ? QStringLiteral("AStock") : QStringLiteral("Mallas"));
}

bool Form3::saveQuestion()
{
    QString text;
    bool filled = false;
    if (control(QStringLiteral("Mallas")).visible()) {
        filled = mesh().sheet().hasText(1, 1);
        text = QStringLiteral("Si no graba la malla que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    } else if (control(QStringLiteral("AStock")).visible()) {
        filled = stock().sheet().hasText(1, 1);
        text = QStringLiteral("Si no graba el articulo de stock que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    } else {
        // The starting mark "1" alone is no work; but "1" is also the mark a
        // row saved without one carries, so any other entry counts.
        filled = bars().holdsEntries();
        text = QStringLiteral("Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    }
    if (!filled)
        return true;
    const Answer answer = dialogs().message(text, Icon::Question, Buttons::YesNoCancel);
    if (answer == Answer::Cancel || answer == Answer::None)
        return false;
    if (answer == Answer::Yes)
        m_session.save();
    return true;
}

void Form3::openShapeEditor()
{
    if (bars().text(BarGrid::ShapeCode, currentRow()) != u"999") {
        dialogs().message(QStringLiteral("Por favor digite barra espacial para poder sacar el graficador"), Icon::Error, Buttons::Ok);
        return;
    }
    // The shape editor takes this editor's client and may write into its active row.
    if (FormModel* figuras = context().host ? context().host->open(QStringLiteral("Figuras")) : nullptr)
        QMetaObject::invokeMethod(figuras, "openFromEditor");
}

} // namespace cv
