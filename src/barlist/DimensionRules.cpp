#include "barlist/DimensionRules.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"

#include "barlist/BarListSession.h"
#include "data/MessageTemplate.h"
#include "data/ValueText.h"

#include <memory>
#include <unordered_map>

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
    // Asked for every rule of every line of every typed row: the symbol's
    // characters are looked at, not compared as texts.
    const qsizetype size = symbol.size();
    if (size == 0 || size > 2 || (size == 2 && symbol[1] != u'='))
        return false;
    switch (symbol[0].unicode()) {
    case u'>': return size == 1 ? value > limit : value >= limit;
    case u'<': return size == 1 ? value < limit : value <= limit;
    case u'=': return size == 1 && value == limit;
    default: return false;
    }
}

namespace {
// A rule with its key, read out of the catalogue's row once.
struct KeyedRule {
    QString key;
    DimensionRule rule;
    int kind; // the rule's kindNumber()
};
using KeyedRules = std::shared_ptr<const std::vector<KeyedRule>>;

// The rules read out of the kept answers, by answer: each answer is held
// here too, so no other answer can ever come to lie where it lay. (Shared:
// a caller walking them may be called back into here.)
struct ReadRules {
    std::unordered_map<const void*, std::pair<QList<QVariantList>, KeyedRules>> byAnswer;
};

// Every rule of a bar size and shape, whatever its key: one kept answer
// serves all the lines and levels of a row. Filtering keeps the table's
// order among the rules of one key.
KeyedRules shapeRules(const Database& db, const QString& diameter, const QString& shape)
{
    const QList<QVariantList> answer = db.cache().rowsOf(QStringLiteral("Select Letra, Simbolo, Valor, Tipo, Mensaje From Validaciones "
                                                                        "Where Diametro=? And Figura=?"),
                                                         diameter, shape);
    auto& read = db.cache().kept<ReadRules>().byAnswer;
    if (const auto found = read.find(answer.constData()); found != read.end())
        return found->second.second;
    if (read.size() >= 512) // answers the cache has let go of since
        read.clear();
    auto rules = std::make_shared<std::vector<KeyedRule>>();
    rules->reserve(answer.size());
    for (const QVariantList& q : answer) {
        const DimensionRule rule{q[1].toString(), q[2].toDouble(), q[3], q[4].toString()};
        rules->push_back({q[0].toString(), rule, rule.kindNumber()});
    }
    read.emplace(answer.constData(), std::pair{answer, rules});
    return rules;
}
} // namespace

std::vector<DimensionRule> dimensionRules(const Database& db, const QString& diameter, const QString& shape,
                                          const QString& key)
{
    std::vector<DimensionRule> rules;
    for (const KeyedRule& r : *shapeRules(db, diameter, shape))
        if (r.key == key)
            rules.push_back(r.rule);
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
    const KeyedRules rules = shapeRules(editor.context().mainDb, bars.text(BarGrid::Diameter, row), bars.text(BarGrid::ShapeCode, row));
    if (rules->empty())
        return;
    for (int line = 1; line <= dims.lineCount(); ++line) {
        if (dims.hasType(line, u"G"))
            continue;
        const QString shown = dims.sheet().text(DimensionGrid::Shown, line);
        const double value = dims.number(line);
        // The line's own key, then its levels 1 to 5 (the key and a digit).
        for (const KeyedRule& r : *rules) {
            const QString& key = r.key;
            const bool ofLine = key.startsWith(shown)
                && (key.size() == shown.size()
                    || (key.size() == shown.size() + 1 && key.back() >= u'1' && key.back() <= u'5'));
            if (!ofLine)
                continue;
            if (r.kind >= 1 && r.kind <= 3 && r.rule.holds(value))
                bars.setText(60 + r.kind, row, QString::number(r.kind));
        }
    }
}

} // namespace cv
