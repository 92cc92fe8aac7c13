#pragma once
// The items-and-elements text file (written by a bar-detailing
// program), read without any window: an ITEMS section naming the elements
// with their counts, an ELEMENTOS section listing each element's bars by
// character positions. The reader returns plain records; writing the stub
// rows and replaying the bars through the editor are the callers' business.
//
//   ITEMS
//   VIGAS                          <- element name line (positions 1-30)
//       2V-101                     <- item line: count 1-5, identifier 6-25
//   ELEMENTOS
//   V-101                          <- element identifier line (whole line)
//      10    4  350    1           <- bar line: pieces 1-5, diameter 6-10,
//                                     length 11-15, shape code 16-20
//
// Shape code -> mark letter: 0 R, 1 L, 2 U, 3 J, 4 C, 5 E, 7 R, above 500 E;
// 6 and 535 are not imported; 8 to 500 take the letter of the bar line
// before (none for the first, which is then skipped).
//
// Robust where the file is not: CR-LF and CR endings, a byte-order mark,
// tabs (expanded to the next multiple of 8 columns), UTF-8 or Windows-1252
// (Latin-1) text, short lines. A line that cannot be read (a field that is
// empty or not a number, a quantity, diameter or length of 0, a bar before
// any element) is skipped and counted with its line number and the reason.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <vector>

namespace cv {

// An item line: one element stub, the element `count` times.
struct FlatItem {
    int line = 0;
    QString element;     // positions 1-30 of the element name line, trimmed
    QString identifier;  // positions 6-25, trimmed: the element number and plan
    int count = 0;       // number of equal elements (`CantidadE`)
};

// A bar line.
struct FlatBar {
    int line = 0;
    int pieces = 0;      // positions 1-5: goes into `Cantidad` (column 6 of the bar grid)
    double diameter = 0; // positions 6-10: the bar size number
    double length = 0;   // positions 11-15: centimetres
    int shapeCode = 0;   // positions 16-20
    QChar letter;        // from the shape code table
    // The mark the editor decodes: diameter, length, letter ("4350L").
    QString mark() const;
};

// An element identifier line of the ELEMENTOS section and the bars under it.
struct FlatElement {
    int line = 0;
    QString identifier;  // the line itself (trailing blanks dropped)
    int item = -1;       // index of the matching item, -1 when none matches
    std::vector<FlatBar> bars;
};

struct FlatSkip {
    int line = 0;
    QString reason;
};

struct FlatFileContents {
    std::vector<FlatItem> items;
    std::vector<FlatElement> elements;
    std::vector<FlatSkip> skipped;  // lines that could not be read, and bars not imported
    int barsRead = 0;
    int lines = 0;
    bool sawItems = false;
    bool sawElements = false;

    const FlatItem* itemFor(const FlatElement& element) const
    {
        return element.item >= 0 ? &items[static_cast<std::size_t>(element.item)] : nullptr;
    }
};

class FlatFileReader {
public:
    // The letter of a shape code, or a null QChar when the bar is not
    // imported (6, 535) or takes the previous letter (8 to 500: `previous`).
    static QChar shapeLetter(int code, QChar previous);

    // Reads a whole file; `error` gets a message when it cannot be opened.
    static FlatFileContents readFile(const QString& path, QString* error = nullptr);
    static FlatFileContents read(const QByteArray& bytes);

private:
    static QString decode(const QByteArray& bytes);
};

} // namespace cv
