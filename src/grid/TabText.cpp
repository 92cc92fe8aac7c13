/*
 * Writes rows of values as tab-separated text and reads them back. toTabText quotes a value only
 * when it must. fromTabText scans one character at a time, building a value, then a row, then the
 * list of rows.
 */
#include "grid/TabText.h"

namespace cv {

namespace {

QString quoted(const QString& value)
{
    // Values with none of these four characters go out unchanged; a"b becomes "a""b".
    if (!value.contains(QLatin1Char('\t')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('"')))
        return value;
    QString q = value;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QString toTabText(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += QLatin1Char('\t');
            text += quoted(row[i]);
        }
        // Every row ends in CR LF, the last one too, and rows need not have equal lengths.
        text += QLatin1String("\r\n");
    }
    return text;
}

QList<QStringList> fromTabText(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString value;
    const int n = int(text.size());
    int i = 0;
    bool pendingRow = false; // something read since the last line end
    while (i < n) {
        const QChar c = text[i];
        // A quote opens a quoted value only at a value's start; a quote inside a value is plain
        // text.
        if (c == QLatin1Char('"') && value.isEmpty()) {
            // A quoted value runs to the quote that is not doubled.
            int j = i + 1;
            QString inner;
            bool closed = false;
            while (j < n) {
                if (text[j] == QLatin1Char('"')) {
                    if (j + 1 < n && text[j + 1] == QLatin1Char('"')) {
                        inner += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                inner += text[j++];
            }
            // A closing quote must be followed by the end, a tab or a line break. Otherwise, as
            // with an unclosed quote, the scan falls through and keeps the quote as text: "a"b
            // reads as those four characters.
            if (closed && (j >= n || text[j] == QLatin1Char('\t') || text[j] == QLatin1Char('\n')
                           || text[j] == QLatin1Char('\r'))) {
                value = inner;
                i = j;
                pendingRow = true;
                continue;
            }
            // Not a well-formed quoted value: keep the quote as text.
        }
        if (c == QLatin1Char('\t')) {
            row << value;
            value.clear();
            pendingRow = true;
            ++i;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            row << value;
            value.clear();
            rows << row;
            row.clear();
            pendingRow = false;
            // CR LF counts as one line end, while a lone CR or LF each ends a row: a, LF, LF, b
            // gives three rows, the middle one a single empty value.
            i += (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ? 2 : 1;
        } else {
            value += c;
            pendingRow = true;
            ++i;
        }
    }
    // A last line without a line end still becomes a row. Text ending in one adds no empty row,
    // and empty text gives no rows.
    if (pendingRow) {
        row << value;
        rows << row;
    }
    return rows;
}

} // namespace cv
