// The items-and-elements reader of the flat-file import: the
// Part's edge cases, the shape-code table, and the bad input a file from
// another program brings (short lines, tabs, CR-LF, Latin-1, letters where
// numbers belong, 100,000 lines).
#include "ImportTestSupport.h"

#include "exchange/FlatFile.h"
#include "exchange/ImportButton.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>

using namespace cv;
using namespace cv::test;

namespace {

// A bar line: pieces 1-5, diameter 6-10, length 11-15, shape code 16-20.
QByteArray bar(int pieces, int diameter, int length, int code)
{
    // Each field is right-aligned in five characters, so bar(10, 4, 350, 1) gives "   10    4  350
    // 1", one byte per character, matching the reader's column positions.
    return QStringLiteral("%1%2%3%4").arg(pieces, 5).arg(diameter, 5).arg(length, 5).arg(code, 5).toLatin1();
}

// Every line, the last too, gets the terminator; passing another end tests other line endings.
QByteArray file(const QList<QByteArray>& lines, const QByteArray& end = "\n")
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + end;
    return out;
}

// Each skip becomes "line: reason", so a whole skip list is compared in one assertion and printed
// readably on failure.
QStringList reasons(const FlatFileContents& contents)
{
    QStringList out;
    for (const FlatSkip& skip : contents.skipped)
        out << QStringLiteral("%1: %2").arg(skip.line).arg(skip.reason);
    return out;
}

// Three items under two element headings, then three elements holding four bars; V-101's second
// bar has shape code 0 and V-102's bar code 5.
const QByteArray Example = file({"Archivo de TALVO", "ITEMS", "VIGAS", "    2V-101", "    1V-102", "COLUMNAS", "    4C-1",
                                 "ELEMENTOS", "V-101", bar(10, 4, 350, 1), bar(2, 5, 600, 0), "V-102", bar(3, 3, 120, 5),
                                 "C-1", bar(8, 6, 300, 2)});

} // namespace

TEST(FlatFile, ItemsAndElementsByCharacterPositions)
{
    const FlatFileContents contents = FlatFileReader::read(Example);
    ASSERT_EQ(contents.items.size(), 3u);
    // Four blanks and 2 in positions 1-5, V-101 in 6-25, under VIGAS.
    EXPECT_EQ(contents.items[0].element, "VIGAS");
    EXPECT_EQ(contents.items[0].identifier, "V-101");
    EXPECT_EQ(contents.items[0].count, 2);
    EXPECT_EQ(contents.items[2].element, "COLUMNAS");
    EXPECT_EQ(contents.items[2].count, 4);

    ASSERT_EQ(contents.elements.size(), 3u);
    // itemFor joins an element to the item with the same identifier, here V-102 at index 1.
    EXPECT_EQ(contents.itemFor(contents.elements[1])->identifier, "V-102");
    const FlatBar& first = contents.elements[0].bars.at(0);
    // Quantity 10, diameter 4, length 350, shape 1: the mark 4350L, 10 pieces (for Cantidad).
    EXPECT_EQ(first.mark(), "4350L");
    EXPECT_EQ(first.pieces, 10);
    // Diameter, length and letter make the mark: 5, 600 and code 0 give 5600R.
    EXPECT_EQ(contents.elements[0].bars.at(1).mark(), "5600R");
    EXPECT_EQ(contents.elements[2].bars.at(0).mark(), "6300U");
    EXPECT_EQ(contents.barsRead, 4);
    EXPECT_TRUE(contents.skipped.empty()) << reasons(contents).join('\n').toStdString();
}

TEST(FlatFile, ShapeCodesGiveTheirLetters)
{
    struct Case {
        int code;
        char previous;
        char letter; // 0: not imported
    };
    // previous is the letter of the bar before, or 0 for none. Codes 8 and 500 take it, and 8
    // without one gives nothing; 6 and 535 are not imported; 7 gives R; 501, 536 and 9999 give E.
    const Case cases[] = {{0, 0, 'R'},   {1, 0, 'L'},   {2, 0, 'U'},   {3, 0, 'J'}, {4, 0, 'C'},   {5, 0, 'E'},
                          {6, 'L', 0},   {7, 0, 'R'},   {8, 'U', 'U'}, {8, 0, 0},   {500, 'J', 'J'}, {501, 0, 'E'},
                          {535, 'L', 0}, {536, 0, 'E'}, {9999, 0, 'E'}};
    for (const Case& c : cases) {
        // A null QChar means no previous letter going in, and a code that is not imported coming
        // out.
        const QChar letter = FlatFileReader::shapeLetter(c.code, c.previous ? QChar(c.previous) : QChar());
        EXPECT_EQ(letter, c.letter ? QChar(c.letter) : QChar()) << c.code;
    }

    // In a file: 6 and 535 are skipped and counted, 8 takes the letter before, 501 is E.
    const FlatFileContents contents = FlatFileReader::read(
        file({"ITEMS", "VIGAS", "    1V-1", "ELEMENTOS", "V-1", bar(1, 4, 100, 8), bar(1, 4, 100, 2), bar(1, 4, 100, 6),
              bar(1, 4, 100, 8), bar(1, 4, 100, 535), bar(1, 4, 100, 501)}));
    QStringList marks;
    for (const FlatBar& b : contents.elements.at(0).bars)
        marks << b.mark();
    EXPECT_EQ(marks, QStringList({"4100U", "4100U", "4100E"}));
    EXPECT_EQ(reasons(contents), QStringList({"6: barra de figura 8 sin una barra anterior de la que tomar la letra",
                                              "8: barra de figura 6, que no se importa",
                                              "10: barra de figura 535, que no se importa"}));
}

TEST(FlatFile, ElementLinesWithoutItemAndBarsWithoutElement)
{
    const FlatFileContents contents = FlatFileReader::read(
        file({"ITEMS", "VIGAS", "    1V-1", "ELEMENTOS", bar(1, 4, 100, 1), "V-9", bar(2, 4, 100, 1), "V-1   ", bar(3, 4, 100, 1)}));
    ASSERT_EQ(contents.elements.size(), 2u);
    // No item names V-9: the replay lets its bars join the element before.
    EXPECT_EQ(contents.elements[0].item, -1);
    EXPECT_EQ(contents.elements[0].bars.size(), 1u);
    // Trailing blanks do not hide an identifier.
    EXPECT_EQ(contents.elements[1].item, 0);
    EXPECT_EQ(reasons(contents), QStringList{"5: barra antes de la identificación de un elemento"});
}

TEST(FlatFile, BadLinesAreSkippedAndCountedNeverACrash)
{
    struct Case {
        QByteArray line;
        const char* reason; // empty: the line is read
    };
    // An empty reason means the line is read as a bar. The 3.5 length has no reason, so a length
    // with a decimal point is taken as written. A tab moves to the next multiple of eight, so "
    // 10\t 4" puts "    4" in positions 6-10.
    const Case cases[] = {
        {"   10    4", "barra: falta la longitud"},
        {"   10    4  350", "barra: falta el código de figura"},
        {"   1O    4  350    1", "barra: la cantidad no es un número: \"1O\""},
        {"   10    X  350    1", "barra: el diámetro no es un número: \"X\""},
        {"   10    4  3.5    1", ""},
        {"   10    4    0    1", "barra: la longitud es 0"},
        {"    0    4  350    1", "barra: la cantidad no es un número entero mayor que 0"},
        {"   10\t 4  350    1", ""},               // a tab where an editor put one: expanded to column 8
        {"\t\t\t10", "barra: falta la cantidad"},  // tabs that leave nothing where the fields are
        {"   10    4  350    1  comentario", ""}, // more than the fields: the rest is not read
        {" ", ""},                                 // blank lines carry nothing
    };
    QList<QByteArray> lines{"ITEMS", "VIGAS", "    1V-1", "    XV-2", "  2  ", "ELEMENTOS", "V-1"};
    for (const Case& c : cases)
        lines << c.line;
    const FlatFileContents contents = FlatFileReader::read(file(lines));
    QStringList expected{"4: línea de ítem: la cantidad de elementos no es un número: \"X\"",
                         "5: línea de ítem sin identificación del elemento"};
    int read = 0;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        if (*cases[i].reason)
            expected << QStringLiteral("%1: %2").arg(8 + i).arg(QString::fromUtf8(cases[i].reason));
        else if (!cases[i].line.trimmed().isEmpty())
            ++read;
    }
    EXPECT_EQ(reasons(contents), expected);
    EXPECT_EQ(contents.barsRead, read);
    // The first read bar is the 3.5 case, kept as 43.5L; the second is the tab case, read as
    // diameter 4 and length 350.
    EXPECT_EQ(contents.elements.at(0).bars.at(0).mark(), "43.5L");
    EXPECT_EQ(contents.elements.at(0).bars.at(1).mark(), "4350L");
}

TEST(FlatFile, LineEndingsAndEncodingsReadAlike)
{
    const FlatFileContents plain = FlatFileReader::read(Example);
    // CR-LF, bare CR, a three-byte prefix and a missing final line end must all read like the
    // plain file.
    for (const QByteArray& variant : {QByteArray(Example).replace("\n", "\r\n"), QByteArray(Example).replace("\n", "\r"),
                                      "\xEF\xBB\xBF" + Example, QByteArray(Example).chopped(1)}) {
        const FlatFileContents other = FlatFileReader::read(variant);
        EXPECT_EQ(other.items.size(), plain.items.size());
        EXPECT_EQ(other.barsRead, plain.barsRead);
        EXPECT_TRUE(other.skipped.empty());
        EXPECT_EQ(other.elements.at(0).identifier, "V-101");
    }
    // A Windows program writes its own code page; UTF-8 reads as UTF-8.
    const QString name = QString::fromUtf8("VIGA CAÑÓN");
    QStringEncoder latin1(QStringEncoder::Latin1);
    // The same name, written once as Latin-1 and once as UTF-8, must come out as the same element
    // text.
    for (const QByteArray& encoded : {QByteArray(latin1.encode(name)), name.toUtf8()}) {
        const FlatFileContents contents = FlatFileReader::read(file({"ITEMS", encoded, "    1V-1"}));
        ASSERT_EQ(contents.items.size(), 1u);
        EXPECT_EQ(contents.items[0].element, name);
    }
}

TEST(FlatFile, AHundredThousandLinesAreReadQuickly)
{
    QByteArray big = "ITEMS\nLOSAS\n    1L-1\nELEMENTOS\nL-1\n";
    big.reserve(22 * 100000);
    // Five header lines, then bars until the file has 100,000 lines. Bars where i % 6 == 5 get
    // code 535 and are skipped; the rest use codes 0-4, which need no previous letter.
    for (int i = 0, lines = 5; lines < 100000; ++i, ++lines)
        big += bar(1 + i % 50, 3 + i % 5, 100 + i % 900, i % 6 == 5 ? 535 : i % 5) + "\r\n";
    QElapsedTimer clock;
    clock.start();
    const FlatFileContents contents = FlatFileReader::read(big);
    // elapsed() is in milliseconds, so the whole read must take under five seconds.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(contents.lines, 100000);
    // Every bar line is either read or skipped, never lost: together 99,995.
    EXPECT_EQ(contents.barsRead + static_cast<int>(contents.skipped.size()), 100000 - 5);
    EXPECT_EQ(contents.elements.at(0).bars.size(), static_cast<std::size_t>(contents.barsRead));
}

TEST(FlatFile, StubRowsAndTheHeaderAreWrittenOnceInOneTransaction)
{
    Installation here;
    const ListKey key{"C1", "5", "Unico", "Plano 3"};
    // The second identifier is longer than the element box and holds an apostrophe.
    const FlatFileContents contents = FlatFileReader::read(
        file({"ITEMS", "VIGAS DE CIMENTACION Y AMARRE", "    2V-101", "    1V-1234567890123456'", "ELEMENTOS"}));
    // Returns the number of stub rows written, one for each item.
    EXPECT_EQ(writeFlatStubs(here.db(), key, contents), 2);
    QSqlQuery stubs = here.db().exec("Select Tipo, Elemento, Numero, Plano, Marca, Fila, CantidadE From ListaD Order By rowid");
    QStringList rows;
    while (stubs.next()) {
        QStringList cells;
        for (int i = 0; i < stubs.record().count(); ++i)
            cells << stubs.value(i).toString();
        rows << cells.join('|');
    }
    // The names as the editor's boxes keep them: element 16, plan 15 characters, ´ for '.
    EXPECT_EQ(rows, QStringList({"FI|VIGAS DE CIMENTA|V-101|V-101|1|1|2",
                                 QString::fromUtf8("FI|VIGAS DE CIMENTA|V-1234567890123456´|V-1234567890123|1|1|1")}));
    // One header row for the list key is created alongside the stubs.
    EXPECT_EQ(here.count("Select count(*) From Lista Where Cliente='C1' And Obra='5' And Frente='Unico' And Lista='Plano 3'"), 1);
    // Again: the header and the stubs exist already and are left as they are.
    EXPECT_EQ(writeFlatStubs(here.db(), key, contents), 0);
    // After the second call, which writes nothing, there are still two stubs and one header, so
    // nothing was duplicated.
    EXPECT_EQ(here.count("Select count(*) From ListaD"), 2);
    EXPECT_EQ(here.count("Select count(*) From Lista"), 1);
}
