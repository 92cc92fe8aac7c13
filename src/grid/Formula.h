#pragma once
// The formula dialect of the grids, read into a compact expression tree.
//
//   formula   = ["="] expr
//   expr      = term { ("+" | "-") term }
//   term      = unary { ("*" | "/") unary }
//   unary     = ("-" | "+") unary | primary
//   primary   = number | reference [":" reference] | word | function "(" [args] ")" | "(" expr ")"
//   reference = column letters (any case) then a row number or "#" (the formula's own row)
//   args      = expr { ("," | ";") expr }
//
// Numbers use a period ("0.994", ".5"). Functions are named in any letter case;
// the only one is Sum, which adds numbers, numeric texts and ranges ("K1:K1000")
// and skips empty cells and other texts. A range anywhere else is a #VALUE!
// error. A word that is neither a reference nor a function ("Valor") is a name:
// the sheet's name resolver may turn it into a reference when the formula is
// read; otherwise it takes the sheet's named value of that word when evaluated.
#include "grid/CellValue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

// A reference as written: a fixed row, or the row of the cell holding the formula.
struct FormulaRef {
    int column = 0;
    int row = 0;         // when !ownRow
    bool ownRow = false; // written with "#"

    int rowFor(int formulaRow) const { return ownRow ? formulaRow : row; }
};

// What a name resolver maps a word to: a cell, possibly in the formula's own row.
using NameTarget = FormulaRef;
// Called with the word as written; std::nullopt leaves it a named value.
using NameResolver = std::function<std::optional<NameTarget>(const QString& word)>;

class CompiledFormula {
public:
    enum class Op : quint8 { Number, Error, Ref, Range, Name, Negate, Add, Subtract, Multiply, Divide, Sum };

    struct Node {
        Op op = Op::Number;
        CellError error = CellError::Syntax; // Op::Error
        int left = -1;                       // operands; for Sum the first argument index in args
        int right = -1;                      // for Sum the argument count
        int slot = -1;                       // Range: index of its running sum; Name: index in names
        double number = 0.0;
        FormulaRef from; // Ref, and first corner of a Range
        FormulaRef to;   // second corner of a Range
    };

    std::vector<Node> nodes;
    std::vector<int> args; // Sum arguments, node indices
    int root = -1;
    int rangeCount = 0;    // Range nodes directly inside Sum, numbered 0..rangeCount-1
    QStringList names;     // lower-cased words used as named values

    // Node indices of Ref, Range (with a slot) and Name nodes, for dependencies.
    std::vector<int> references;
    bool usesAlias = false; // a word the resolver turned into a reference
};

using FormulaPtr = std::shared_ptr<const CompiledFormula>;

// Reads a formula; never fails: text that cannot be read compiles to a
// formula whose value is the #ERROR error.
FormulaPtr compileFormula(const QString& text, const NameResolver& resolver = {});

// The formula text with its fixed row references moved for rows inserted
// (count > 0: `count` new rows before row `at`) or deleted (count < 0: rows
// `at` to `at - count - 1`). References to deleted rows become "#REF!"; "#"
// references keep meaning the own row. A range widens when rows are inserted
// between its first and last row (first included) and narrows when some of
// its rows are deleted.
QString moveFormulaRows(const QString& text, int at, int count);

// Text without the optional leading "=" and surrounding blanks.
QString formulaBody(const QString& text);

} // namespace cv
