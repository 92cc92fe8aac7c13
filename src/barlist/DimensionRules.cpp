#include "barlist/DimensionRules.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"

#include "barlist/BarListSession.h"
#include "data/MessageTemplate.h"
#include "data/ValueText.h"

namespace cv {

namespace {
const QString Title = QStringLiteral("Controles de Valores");

// What one showing of the rule dialog holds: the problem kind on display and
// the level reached along the chain of "Sí" answers.
struct RuleDialog {
    BarListSession& editor;
    int line;
    QString typed;
    QString kind;   // FTipo
    int level = 1;  // Numero
};

QString ruleValueText(const DimensionRule& rule) { return numberText(rule.limit); }

// `LeerMensaje1` / `LeerMensaje`: the rule's message and the buttons the key allows.
std::optional<Answer> showRule(RuleDialog& dialog, const DimensionRule& rule, const QString& buttonsKey)
{
    BarListSession& editor = dialog.editor;
    const Database& db = editor.context().mainDb;
    const QVariant text = db.cache().scalar(QStringLiteral("Select Mensaje From Mensajes Where Codigo = ?"), {rule.message});
    if (!text.isValid())
        return std::nullopt;
    const BarGrid& bars = editor.bars();
    const int row = editor.currentRow();
    const QString diameter = bars.text(BarGrid::Diameter, row);
    const QString shape = bars.text(BarGrid::ShapeCode, row);
    const QString message = ExpandMessage(text.toString(), diameter, dialog.typed, ruleValueText(rule));
    dialog.kind = rule.kind.isNull() ? QString() : QString::number(rule.kind.toInt());
    const bool choice = !dimensionRules(db, diameter, shape, buttonsKey).empty();
    return editor.dialogs().message(message, Icon::Warning, choice ? Buttons::YesNo : Buttons::Ok, Title);
}

void setFlag(BarListSession& editor, const QString& kind, bool on)
{
    if (kind != u"1" && kind != u"2" && kind != u"3")
        return;
    editor.bars().setText(60 + kind.toInt(), editor.currentRow(), on ? kind : QString());
}

void answer(RuleDialog& dialog, Answer reply);

void keep(RuleDialog& dialog)
{
    BarListSession& editor = dialog.editor;
    setFlag(editor, dialog.kind, true);
    const int row = editor.currentRow();
    const QString diameter = editor.bars().text(BarGrid::Diameter, row);
    const QString shape = editor.bars().text(BarGrid::ShapeCode, row);
    const QString shown = editor.dims().sheet().text(DimensionGrid::Shown, dialog.line);
    const auto next = dimensionRules(editor.context().mainDb, diameter, shape, shown + QString::number(dialog.level));
    if (next.empty())
        return;
    const DimensionRule* current = nullptr;
    for (const DimensionRule& rule : next) {
        ++dialog.level;
        if (!rule.holds(editor.dims().number(dialog.line)))
            return; // the chain ends here
        current = &rule;
    }
    if (const auto reply = showRule(dialog, *current, shown + QString::number(dialog.level)))
        answer(dialog, *reply);
}

void takeLimit(RuleDialog& dialog)
{
    BarListSession& editor = dialog.editor;
    const int row = editor.currentRow();
    BarGrid& bars = editor.bars();
    bars.setText(BarGrid::FabricationFlag, row, QString());
    const QString shown = editor.dims().sheet().text(DimensionGrid::Shown, dialog.line);
    const QString key = dialog.level == 1 ? shown : shown + QString::number(dialog.level);
    const auto rules = dimensionRules(editor.context().mainDb, bars.text(BarGrid::Diameter, row),
                                      bars.text(BarGrid::ShapeCode, row), key);
    if (!rules.empty())
        editor.dims().setValue(dialog.line, numberText(rules.front().limit));
    if (!editor.dims().cutLength().isEmpty())
        bars.setText(BarGrid::Length, row, editor.dims().cutLength());
    setFlag(editor, dialog.kind, false);
}

void answer(RuleDialog& dialog, Answer reply)
{
    if (reply == Answer::Yes)
        keep(dialog);
    else if (reply == Answer::No)
        takeLimit(dialog);
    // "Aceptar" (or closing the box) changes nothing.
}
} // namespace

bool DimensionRule::holds(double value) const
{
    if (symbol == u">")
        return value > limit;
    if (symbol == u"<")
        return value < limit;
    if (symbol == u">=")
        return value >= limit;
    if (symbol == u"<=")
        return value <= limit;
    if (symbol == u"=")
        return value == limit;
    return false;
}

namespace {
// Every rule of a bar size and shape, whatever its key: one kept answer
// serves all the lines and levels of a row. Filtering keeps the table's
// order among the rules of one key.
QList<QVariantList> shapeRules(const Database& db, const QString& diameter, const QString& shape)
{
    return db.cache().rows(QStringLiteral("Select Letra, Simbolo, Valor, Tipo, Mensaje From Validaciones "
                                          "Where Diametro=? And Figura=?"),
                           {diameter, shape});
}

DimensionRule ruleOf(const QVariantList& q) { return DimensionRule{q[1].toString(), q[2].toDouble(), q[3], q[4].toString()}; }
} // namespace

std::vector<DimensionRule> dimensionRules(const Database& db, const QString& diameter, const QString& shape,
                                          const QString& key)
{
    std::vector<DimensionRule> rules;
    for (const QVariantList& q : shapeRules(db, diameter, shape))
        if (q[0].toString() == key)
            rules.push_back(ruleOf(q));
    return rules;
}

void checkTypedDimension(BarListSession& editor, int line)
{
    const int row = editor.currentRow();
    const DimensionGrid& dims = editor.dims();
    const QString diameter = editor.bars().text(BarGrid::Diameter, row);
    const QString shape = editor.bars().text(BarGrid::ShapeCode, row);
    const double value = dims.number(line);
    const auto rules = dimensionRules(editor.context().mainDb, diameter, shape, dims.letter(line));
    for (const DimensionRule& rule : rules) {
        if (!rule.holds(value))
            continue;
        RuleDialog dialog{editor, line, dims.value(line), {}, 1};
        const QString shown = dims.sheet().text(DimensionGrid::Shown, line);
        if (const auto reply = showRule(dialog, rule, shown))
            answer(dialog, *reply);
    }
}

void RevisarMedidas(BarListSession& editor)
{
    const int row = editor.currentRow();
    const DimensionGrid& dims = editor.dims();
    BarGrid& bars = editor.bars();
    const QList<QVariantList> rules =
        shapeRules(editor.context().mainDb, bars.text(BarGrid::Diameter, row), bars.text(BarGrid::ShapeCode, row));
    if (rules.empty())
        return;
    for (int line = 1; line <= dims.lineCount(); ++line) {
        if (dims.type(line) == u"G")
            continue;
        const QString shown = dims.sheet().text(DimensionGrid::Shown, line);
        const double value = dims.number(line);
        // The line's own key, then its levels 1 to 5 (the key and a digit).
        for (const QVariantList& q : rules) {
            const QString key = q[0].toString();
            const bool ofLine = key.startsWith(shown)
                && (key.size() == shown.size()
                    || (key.size() == shown.size() + 1 && key.back() >= u'1' && key.back() <= u'5'));
            if (!ofLine)
                continue;
            const DimensionRule rule = ruleOf(q);
            const int kind = rule.kindNumber();
            if (kind >= 1 && kind <= 3 && rule.holds(value))
                bars.setText(60 + kind, row, QString::number(kind));
        }
    }
}

} // namespace cv
