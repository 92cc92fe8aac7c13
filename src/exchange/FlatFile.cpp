/*
 * Parses the fixed-column items-and-elements text into plain records. decode picks the text
 * encoding. read normalises line endings, then walks the lines once with two section flags,
 * collecting items, elements with their bars, and skip reasons keyed by 1-based line number. Each
 * bar's letter comes from shapeLetter, fed with the letter of the last accepted bar. readFile adds
 * only the opening of the file.
 */
#include "exchange/FlatFile.h"

#include "data/ValueText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace cv {

namespace {

// Characters `from` to `to` (1-based, inclusive) of a line; short lines give
// what they have.
QString slice(const QString& line, int from, int to)
{
    // QString::mid clamps to the line, so ("  12", 1, 5) gives "  12" and a start past the end
    // gives an empty field.
    return line.mid(from - 1, to - from + 1);
}

// A number field: blanks anywhere are ignored (as the Part reads them); what
// is left must be a number. Empty or anything else is no number.
std::optional<double> numberField(const QString& field)
{
    // For example, " 1 0 " becomes "10" and "  3.5" becomes 3.5. "-4", "1e3" and "4." fail the
    // pattern, so no field is ever negative and the later "<= 0" checks catch only zero.
    QString digits = field;
    digits.remove(u' ');
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(digits).hasMatch())
        return std::nullopt;
    return digits.toDouble();
}

QString expandTabs(const QString& line)
{
    if (!line.contains(u'\t'))
        return line;
    QString out;
    for (const QChar c : line) {
        if (c == u'\t') {
            // Tab stops fall every 8 columns: with 3 characters written, a tab adds 5 blanks; with
            // 8 written, it adds a full 8.
            const int blanks = 8 - static_cast<int>(out.size() % 8);
            out += QString(blanks, u' ');
        } else {
            out += c;
        }
    }
    return out;
}

QString fieldProblem(const char* what, const QString& field)
{
    const QString shown = field.trimmed();
    if (shown.isEmpty())
        return QStringLiteral("falta %1").arg(QString::fromUtf8(what));
    return QStringLiteral("%1 no es un número: \"%2\"").arg(QString::fromUtf8(what), shown);
}

} // namespace

QString FlatBar::mark() const
{
    return numberText(diameter) + numberText(length) + letter;
}

QChar FlatFileReader::shapeLetter(int code, QChar previous)
{
    switch (code) {
    case 0: return u'R';
    case 1: return u'L';
    case 2: return u'U';
    case 3: return u'J';
    case 4: return u'C';
    case 5: return u'E';
    case 6: return {};
    case 7: return u'R';
    case 535: return {};
    default: break;
    }
    // Codes above 500 other than 535 give E. Only 8 to 500 reach the fallback, since fields can't
    // be negative, and a first bar there gets a null previous letter and is skipped.
    if (code > 500)
        return u'E';
    return previous; // 8 to 500: the letter of the bar line before
}

QString FlatFileReader::decode(const QByteArray& bytes)
{
    QByteArray data = bytes;
    // The byte-order mark is dropped first so it doesn't reach the decoded text.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // UTF-8 when the whole file is; otherwise the Windows code page the
    // detailing programs write (Latin-1 where that one has no table).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    // The whole buffer is decoded before hasError is checked, so a single invalid sequence
    // anywhere sends the file to the code page.
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // A Qt build without that codec gives an invalid decoder, and Latin-1 is used instead.
    if (windows.isValid())
        return windows.decode(data);
    return QString::fromLatin1(data);
}

FlatFileContents FlatFileReader::readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede leer el archivo %1").arg(QFileInfo(path).fileName());
        return {};
    }
    return read(file.readAll());
}

FlatFileContents FlatFileReader::read(const QByteArray& bytes)
{
    FlatFileContents contents;
    QString text = decode(bytes);
    // "\r\n" is replaced before a lone '\r', so a CR-LF ending doesn't turn into two lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');

    bool items = false, elements = false;
    QString element;
    QChar previousLetter;
    auto skip = [&](int line, const QString& reason) { contents.skipped.push_back(FlatSkip{line, reason}); };

    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString line = expandTabs(lines[i]);
        // A last line ending the file adds nothing.
        if (i + 1 == lines.size() && line.isEmpty())
            break;
        contents.lines = number;
        // Section headers are matched from column 1, before the blank test; " ITEMS" is read as an
        // ordinary line.
        if (line.startsWith(QStringLiteral("ITEMS"))) {
            items = true;
            contents.sawItems = true;
            continue;
        }
        if (line.startsWith(QStringLiteral("ELEMENTOS"))) {
            elements = true;
            items = false;
            contents.sawElements = true;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const bool blankFirst = line.at(0) == u' ';
        if (items) {
            if (!blankFirst) {
                // The name holds for each following item line until the next name line replaces
                // it.
                element = slice(line, 1, 30).trimmed();
                continue;
            }
            const QString countField = slice(line, 1, 5);
            const std::optional<double> count = numberField(countField);
            const QString identifier = slice(line, 6, 25).trimmed();
            // "2" is accepted; "2.5" and "0" are skipped with the integer reason, and a blank or
            // non-numeric field gets the reason from fieldProblem.
            if (!count || *count <= 0 || *count != static_cast<int>(*count))
                skip(number, QStringLiteral("línea de ítem: ") +
                                 (count ? QStringLiteral("la cantidad de elementos no es un número entero mayor que 0")
                                        : fieldProblem("la cantidad de elementos", countField)));
            else if (identifier.isEmpty())
                skip(number, QStringLiteral("línea de ítem sin identificación del elemento"));
            else if (element.isEmpty())
                skip(number, QStringLiteral("línea de ítem antes del nombre de un elemento"));
            else
                contents.items.push_back(FlatItem{number, element, identifier, static_cast<int>(*count)});
            continue;
        }
        if (!elements)
            continue; // before the first section: nothing to read
        if (!blankFirst) {
            FlatElement opened;
            opened.line = number;
            opened.identifier = line;
            while (!opened.identifier.isEmpty() && opened.identifier.back().isSpace())
                opened.identifier.chop(1);
            // The loop doesn't stop at a match, so with duplicate identifiers the last matching
            // item wins.
            for (std::size_t k = 0; k < contents.items.size(); ++k)
                if (contents.items[k].identifier == opened.identifier)
                    opened.item = static_cast<int>(k);
            contents.elements.push_back(opened);
            continue;
        }
        // A bar line.
        const QString fields[4] = {slice(line, 1, 5), slice(line, 6, 10), slice(line, 11, 15), slice(line, 16, 20)};
        const char* names[4] = {"la cantidad", "el diámetro", "la longitud", "el código de figura"};
        std::optional<double> values[4];
        QString problem;
        // The loop stops at the first bad field, so the reason names only the leftmost problem.
        for (int f = 0; f < 4 && problem.isEmpty(); ++f) {
            values[f] = numberField(fields[f]);
            if (!values[f])
                problem = fieldProblem(names[f], fields[f]);
        }
        if (problem.isEmpty() && (*values[0] <= 0 || *values[0] != static_cast<int>(*values[0])))
            problem = QStringLiteral("la cantidad no es un número entero mayor que 0");
        else if (problem.isEmpty() && *values[1] <= 0)
            problem = QStringLiteral("el diámetro es 0");
        else if (problem.isEmpty() && *values[2] <= 0)
            problem = QStringLiteral("la longitud es 0");
        else if (problem.isEmpty() && *values[3] != static_cast<int>(*values[3]))
            problem = QStringLiteral("el código de figura no es un número entero");
        if (!problem.isEmpty()) {
            skip(number, QStringLiteral("barra: ") + problem);
            continue;
        }
        if (contents.elements.empty()) {
            skip(number, QStringLiteral("barra antes de la identificación de un elemento"));
            continue;
        }
        FlatBar bar;
        bar.line = number;
        bar.pieces = static_cast<int>(*values[0]);
        bar.diameter = *values[1];
        bar.length = *values[2];
        bar.shapeCode = static_cast<int>(*values[3]);
        // previousLetter is updated only for accepted bars and is never reset between elements.
        // For example, code 1 gives L, and a following code 12 (even under the next element) also
        // gives L.
        bar.letter = shapeLetter(bar.shapeCode, previousLetter);
        if (bar.letter.isNull()) {
            skip(number, bar.shapeCode == 6 || bar.shapeCode == 535
                             ? QStringLiteral("barra de figura %1, que no se importa").arg(bar.shapeCode)
                             : QStringLiteral("barra de figura %1 sin una barra anterior de la que tomar la letra").arg(bar.shapeCode));
            continue;
        }
        previousLetter = bar.letter;
        contents.elements.back().bars.push_back(bar);
        ++contents.barsRead;
    }
    return contents;
}

} // namespace cv
