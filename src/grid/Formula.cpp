/*
 * Turns formula text into a CompiledFormula, and moves the row numbers inside formula text.
 * tokenize splits text into numbers, references, words, error literals and punctuation, and each
 * token keeps its position in the whole text. The recursive-descent Parser then appends nodes to a
 * flat vector, always operands before the node that uses them, and it bounds both tree height and
 * recursion. compileFormula turns any syntax failure into one #ERROR node, and turns ranges
 * outside Sum into #VALUE!. moveFormulaRows tokenizes the raw text again and splices new rows into
 * it, copying every other character as written.
 */
#include "grid/Formula.h"

#include "data/DecimalText.h"
#include "grid/CellAddress.h"

#include <algorithm>

namespace cv {

namespace {

// position and length index the whole text, not just the body, so moveFormulaRows can splice
// replacements back in place.
struct Token {
    enum class Type { Number, Ref, Word, ErrorLiteral, Plus, Minus, Star, Slash, Open, Close, Colon, Comma, End, Bad };
    Type type = Type::End;
    int position = 0;
    int length = 0;
    double number = 0.0;
    FormulaRef ref;
    QString letters; // Ref: column letters as written; Word: the word
};

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Tokens of text from `start` on; positions index the whole text.
std::vector<Token> tokenize(const QString& text, int start = 0)
{
    std::vector<Token> tokens;
    tokens.reserve(16);
    const int n = int(text.size());
    int i = start;
    // The vector always ends with an End token. Any read in the parser that consumes End throws,
    // so the parser never indexes past the vector.
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        Token t;
        t.position = i;
        if (i >= n) {
            t.type = Token::Type::End;
            tokens.push_back(t);
            return tokens;
        }
        const QChar c = text[i];
        // ".5" is a number, but a lone "." is Bad. At most one period is taken: "1.2.3" reads as
        // 1.2 and then .3, which the parser rejects as two operands in a row.
        if (isAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isAsciiDigit(text[i + 1]))) {
            int j = i;
            while (j < n && isAsciiDigit(text[j]))
                ++j;
            if (j < n && text[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && isAsciiDigit(text[j]))
                    ++j;
            }
            t.type = Token::Type::Number;
            bool read = false;
            t.number = toDoubleQuickly(QStringView(text).mid(i, j - i), &read);
            i = j;
        } else if (isAsciiLetter(c) || c == QLatin1Char('_')) {
            int j = i;
            while (j < n && (isAsciiLetter(text[j]) || isAsciiDigit(text[j]) || text[j] == QLatin1Char('_')))
                ++j;
            // A view: only what a token keeps is copied out of the text.
            const QStringView word = QStringView(text).mid(i, j - i);
            // Decides between reference and word. "K#" is an own-row reference to column K, with
            // the "#" consumed. "AB12" is a fixed reference to row 12 of column AB. "ABCD1" (four
            // letters), "A1B" and "_A1" are words.
            int letters = 0;
            while (letters < word.size() && isAsciiLetter(word[letters]))
                ++letters;
            const bool lettersOnly = letters == word.size();
            bool digitsAfter = letters > 0 && letters < word.size();
            for (int k = letters; k < word.size() && digitsAfter; ++k)
                digitsAfter = isAsciiDigit(word[k]);
            if (lettersOnly && letters <= 3 && j < n && text[j] == QLatin1Char('#')) {
                t.type = Token::Type::Ref;
                t.letters = word.toString();
                t.ref = {columnFromLetters(t.letters), 0, true};
                ++j;
            } else if (digitsAfter && letters <= 3) {
                t.type = Token::Type::Ref;
                t.letters = word.left(letters).toString();
                bool ok = false;
                // ok is false when the digits overflow qlonglong. Like any row above 10,000,000,
                // that case ends as row 0, and the cap keeps the int conversion in range.
                const qlonglong row = word.mid(letters).toLongLong(&ok);
                // Row 0 or a row past any sheet stays a reference that reads #REF!.
                t.ref = {columnFromLetters(t.letters), ok && row <= 10'000'000 ? int(row) : 0, false};
            } else {
                t.type = Token::Type::Word;
                t.letters = word.toString();
            }
            i = j;
        } else if (QStringView(text).mid(i, 5).compare(QLatin1String("#REF!"), Qt::CaseInsensitive) == 0) {
            t.type = Token::Type::ErrorLiteral;
            i += 5;
        } else {
            switch (c.unicode()) {
            case u'+': t.type = Token::Type::Plus; break;
            case u'-': t.type = Token::Type::Minus; break;
            case u'*': t.type = Token::Type::Star; break;
            case u'/': t.type = Token::Type::Slash; break;
            case u'(': t.type = Token::Type::Open; break;
            case u')': t.type = Token::Type::Close; break;
            case u':': t.type = Token::Type::Colon; break;
            case u',':
            case u';': t.type = Token::Type::Comma; break;
            default: t.type = Token::Type::Bad; break;
            }
            ++i;
        }
        t.length = i - t.position;
        tokens.push_back(t);
        // Tokenizing stops at the first unknown character and puts End right after it. The parser
        // then always fails, and moveFormulaRows copies the rest of the text unchanged.
        if (t.type == Token::Type::Bad) {
            Token end;
            end.position = i;
            tokens.push_back(end);
            return tokens;
        }
    }
}

struct SyntaxError {};

// Formulas of the grids are short; a deeper one is refused, so neither
// reading nor evaluating it can exhaust the stack.
constexpr int MaxDepth = 200;

class Parser {
public:
    Parser(std::vector<Token> tokens, const NameResolver& resolver, CompiledFormula& out)
        : m_tokens(std::move(tokens)), m_resolver(resolver), m_out(out)
    {
    }

    int parseAll()
    {
        const int root = expression();
        if (peek().type != Token::Type::End)
            throw SyntaxError{};
        return root;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    const Token& next() { return m_tokens[m_pos++]; }
    bool accept(Token::Type type)
    {
        if (peek().type != type)
            return false;
        ++m_pos;
        return true;
    }

    // Every node passes through here, so no subtree taller than MaxDepth is ever built. Leaves
    // have height 1.
    int add(CompiledFormula::Node node, int depth = 1)
    {
        if (depth > MaxDepth)
            throw SyntaxError{};
        m_out.nodes.push_back(node);
        m_depth.push_back(depth);
        return int(m_out.nodes.size()) - 1;
    }
    int depthOf(int node) const { return node < 0 ? 0 : m_depth[node]; }

    // Counts nested sub-expressions while the parser recurses into them.
    struct Nesting {
        // Heights miss parentheses, which add no node, so this counter bounds the recursion
        // itself. expression and unary each count one level, so a hundred nested parentheses are
        // refused while ninety-nine are read.
        explicit Nesting(int& level) : m_level(level)
        {
            if (++m_level > MaxDepth)
                throw SyntaxError{};
        }
        ~Nesting() { --m_level; }
        int& m_level;
    };
    int binary(CompiledFormula::Op op, int left, int right)
    {
        CompiledFormula::Node node;
        node.op = op;
        node.left = left;
        node.right = right;
        // A left-leaning chain such as "1+1+1" is read by a loop but grows one level per operator.
        // Two hundred additions reach height 201 and are refused.
        return add(node, 1 + std::max(depthOf(left), depthOf(right)));
    }
    int errorNode(CellError error)
    {
        CompiledFormula::Node node;
        node.op = CompiledFormula::Op::Error;
        node.error = error;
        return add(node);
    }

    int expression()
    {
        Nesting nesting(m_nesting);
        int left = term();
        while (true) {
            if (accept(Token::Type::Plus))
                left = binary(CompiledFormula::Op::Add, left, term());
            else if (accept(Token::Type::Minus))
                left = binary(CompiledFormula::Op::Subtract, left, term());
            else
                return left;
        }
    }

    int term()
    {
        int left = unary();
        while (true) {
            if (accept(Token::Type::Star))
                left = binary(CompiledFormula::Op::Multiply, left, unary());
            else if (accept(Token::Type::Slash))
                left = binary(CompiledFormula::Op::Divide, left, unary());
            else
                return left;
        }
    }

    int unary()
    {
        Nesting nesting(m_nesting);
        // Negate keeps its operand in left and leaves right empty. A leading plus adds no node, so
        // "+-+5" compiles to one Negate over 5.
        if (accept(Token::Type::Minus))
            return binary(CompiledFormula::Op::Negate, unary(), -1);
        if (accept(Token::Type::Plus))
            return unary();
        return primary();
    }

    int reference(const FormulaRef& ref)
    {
        CompiledFormula::Node node;
        node.op = CompiledFormula::Op::Ref;
        node.from = ref;
        return add(node);
    }

    int primary()
    {
        const Token& t = next();
        switch (t.type) {
        case Token::Type::Number: {
            CompiledFormula::Node node;
            node.number = t.number;
            return add(node);
        }
        case Token::Type::ErrorLiteral: return errorNode(CellError::Reference);
        case Token::Type::Ref: {
            // "A1:#REF!" compiles to a #REF! error, not a syntax error. The corners of a range are
            // kept in the order written.
            if (!accept(Token::Type::Colon))
                return reference(t.ref);
            const Token& second = next();
            if (second.type == Token::Type::ErrorLiteral)
                return errorNode(CellError::Reference);
            if (second.type != Token::Type::Ref)
                throw SyntaxError{};
            CompiledFormula::Node node;
            node.op = CompiledFormula::Op::Range;
            node.from = t.ref;
            node.to = second.ref;
            return add(node);
        }
        case Token::Type::Word: {
            // A word directly before "(" is a function call. Otherwise the resolver, when set, may
            // turn it into a reference, and only a word it leaves alone becomes a name.
            if (accept(Token::Type::Open))
                return function(t.letters);
            if (m_resolver) {
                if (const auto target = m_resolver(t.letters)) {
                    m_out.usesAlias = true;
                    return reference(*target);
                }
            }
            // Names are lower-cased and stored once: in "Valor + VALOR" both nodes get slot 0.
            const QString name = t.letters.toLower();
            int index = int(m_out.names.indexOf(name));
            if (index < 0) {
                m_out.names.append(name);
                index = int(m_out.names.size()) - 1;
            }
            CompiledFormula::Node node;
            node.op = CompiledFormula::Op::Name;
            node.slot = index;
            return add(node);
        }
        case Token::Type::Open: {
            const int inner = expression();
            if (!accept(Token::Type::Close))
                throw SyntaxError{};
            return inner;
        }
        default: throw SyntaxError{};
        }
    }

    int function(const QString& name)
    {
        std::vector<int> arguments;
        // The arguments are read before the name is checked. An unknown function with well-formed
        // arguments therefore gives #NAME?, not a syntax error.
        if (!accept(Token::Type::Close)) {
            do
                arguments.push_back(expression());
            while (accept(Token::Type::Comma));
            if (!accept(Token::Type::Close))
                throw SyntaxError{};
        }
        if (name.compare(QLatin1String("sum"), Qt::CaseInsensitive) != 0)
            return errorNode(CellError::Name);
        // left is where Sum's arguments start in args, and right is their count. Each Range that
        // is itself an argument takes the next running-sum slot: in "Sum(A1:A9, 2, B1:B3)" the two
        // ranges get slots 0 and 1. The range in "Sum(A1:A3+1)" keeps slot -1.
        CompiledFormula::Node node;
        node.op = CompiledFormula::Op::Sum;
        node.left = int(m_out.args.size());
        node.right = int(arguments.size());
        int depth = 0;
        for (int a : arguments)
            depth = std::max(depth, depthOf(a));
        for (int a : arguments) {
            auto& arg = m_out.nodes[a];
            if (arg.op == CompiledFormula::Op::Range)
                arg.slot = m_out.rangeCount++;
            m_out.args.push_back(a);
        }
        return add(node, depth + 1);
    }

    std::vector<Token> m_tokens;
    const NameResolver& m_resolver;
    CompiledFormula& m_out;
    std::vector<int> m_depth; // of each node's subtree
    int m_pos = 0;
    int m_nesting = 0;
};

QString rowText(const Token& t, const FormulaRef& ref)
{
    return t.letters + (ref.ownRow ? QStringLiteral("#") : QString::number(ref.row));
}

// Moves one fixed row; false when the row is deleted.
bool moveRow(int& row, int at, int count)
{
    if (count > 0) {
        if (row >= at)
            row += count;
        return true;
    }
    const int last = at - count - 1;
    if (row >= at && row <= last)
        return false;
    if (row > last)
        row += count;
    return true;
}

// Moves the fixed corners of a range; false when all its rows are deleted.
bool moveRange(FormulaRef& first, FormulaRef& second, int at, int count)
{
    if (first.ownRow || second.ownRow) {
        // A range tied to the own row: only its fixed corner moves, like a reference.
        return (first.ownRow || moveRow(first.row, at, count)) && (second.ownRow || moveRow(second.row, at, count));
    }
    FormulaRef& top = first.row <= second.row ? first : second;
    FormulaRef& bottom = first.row <= second.row ? second : first;
    // The top row moves only when it lies below at, and the bottom row moves when it is at or
    // below it. So inserting at a range's first row widens the range: 5..10 with two rows inserted
    // at 5 becomes 5..12.
    if (count > 0) {
        if (top.row > at)
            top.row += count;
        if (bottom.row >= at)
            bottom.row += count;
        return true;
    }
    const int removed = -count;
    const int last = at + removed - 1;
    // A corner inside the deleted rows snaps inward: the top to at and the bottom to at - 1.
    // Deleting rows 5..7 turns 4..6 into 4..4 and 6..10 into 5..7. For 5..7 the new bottom, 4,
    // lies above the new top, 5, so the range is gone.
    const int newTop = top.row < at ? top.row : (top.row > last ? top.row - removed : at);
    const int newBottom = bottom.row < at ? bottom.row : (bottom.row > last ? bottom.row - removed : at - 1);
    if (newBottom < newTop)
        return false;
    top.row = newTop;
    bottom.row = newBottom;
    return true;
}

} // namespace

QString formulaBody(const QString& text)
{
    QString body = text.trimmed();
    if (body.startsWith(QLatin1Char('=')))
        body = body.mid(1).trimmed();
    return body;
}

FormulaPtr compileFormula(const QString& text, const NameResolver& resolver)
{
    auto formula = std::make_shared<CompiledFormula>();
    // The parse may have filled nodes, names and usesAlias partway. The reset leaves a single
    // #ERROR node at index 0.
    try {
        Parser parser(tokenize(formulaBody(text)), resolver, *formula);
        formula->root = parser.parseAll();
    } catch (const SyntaxError&) {
        *formula = CompiledFormula{};
        CompiledFormula::Node node;
        node.op = CompiledFormula::Op::Error;
        node.error = CellError::Syntax;
        formula->nodes.push_back(node);
        formula->root = 0;
    }
    // Runs after the parse, so it also catches ranges under an unknown function or inside
    // arithmetic. references is filled after the demotion, so demoted ranges are not listed.
    for (int i = 0; i < int(formula->nodes.size()); ++i) {
        auto& node = formula->nodes[i];
        if (node.op == CompiledFormula::Op::Range && node.slot < 0) {
            node.op = CompiledFormula::Op::Error; // a range only makes sense inside Sum
            node.error = CellError::Value;
        }
        if (node.op == CompiledFormula::Op::Ref || node.op == CompiledFormula::Op::Range
            || node.op == CompiledFormula::Op::Name)
            formula->references.push_back(i);
    }
    return formula;
}

QString moveFormulaRows(const QString& text, int at, int count)
{
    if (count == 0)
        return text;
    // Tokenizing begins after the "=", which would otherwise be Bad and stop everything. Positions
    // still index the whole text, so the prefix is copied through.
    int start = 0; // after the optional "="
    while (start < text.size() && text[start].isSpace())
        ++start;
    if (start < text.size() && text[start] == QLatin1Char('='))
        ++start;
    const std::vector<Token> tokens = tokenize(text, start);
    QString result;
    int copied = 0; // text up to here is already in result
    // Splices must come in rising position, which the token loop provides. copied marks how much
    // of the text is already in result.
    auto replace = [&](int from, int to, const QString& with) {
        result += QStringView(text).mid(copied, from - copied);
        result += with;
        copied = to;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.type != Token::Type::Ref)
            continue;
        const bool range = i + 2 < tokens.size() && tokens[i + 1].type == Token::Type::Colon
                           && tokens[i + 2].type == Token::Type::Ref;
        if (range) {
            const Token& t2 = tokens[i + 2];
            FormulaRef first = t.ref, second = t2.ref;
            // A corner already at row 0 reads #REF!, so the range is left as written.
            if ((!first.ownRow && first.row == 0) || (!second.ownRow && second.row == 0)) { // already broken
                i += 2;
                continue;
            }
            // The text between the corners is kept: "Sum(A3 : A8)" with rows 5 and 6 deleted
            // becomes "Sum(A3 : A6)". A range whose rows all go becomes a single "#REF!".
            if (moveRange(first, second, at, count))
                replace(t.position, t2.position + t2.length,
                        rowText(t, first) + text.mid(t.position + t.length, t2.position - t.position - t.length)
                            + rowText(t2, second));
            else
                replace(t.position, t2.position + t2.length, QStringLiteral("#REF!"));
            i += 2;
            continue;
        }
        if (t.ref.ownRow || t.ref.row == 0)
            continue;
        FormulaRef ref = t.ref;
        // With three rows inserted at 5, "A10" becomes "A13".
        if (moveRow(ref.row, at, count))
            replace(t.position, t.position + t.length, rowText(t, ref));
        else
            replace(t.position, t.position + t.length, QStringLiteral("#REF!"));
    }
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace cv
