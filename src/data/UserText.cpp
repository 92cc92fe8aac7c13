/*
 * Measures and cuts text by grapheme clusters with Qt's boundary finder, and strips unpaired
 * surrogates and control characters before text is stored.
 */
#include "data/UserText.h"

#include <QTextBoundaryFinder>

namespace cv {

int visibleLength(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Each boundary after the start ends one cluster: an e followed by a combining accent is two
    // units but one step, giving 1.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString leftVisible(const QString& text, int count)
{
    if (count <= 0)
        return {};
    // Each visible character takes at least one unit: short texts need no scan.
    if (text.size() <= count)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // The text has fewer clusters than asked, so all of it is kept.
        if (next < 0)
            return text;
        end = int(next);
    }
    return text.left(end);
}

QString wellFormed(const QString& text)
{
    if (text.isValidUtf16())
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate is kept only with the low surrogate right after it; any other surrogate
        // is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
        } else if (!c.isSurrogate()) {
            result += c;
        }
    }
    return result;
}

QString oneLineText(const QString& text)
{
    QString result = wellFormed(text);
    // Removes every code below 0x20, tab and line breaks among them, and DEL.
    result.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return result;
}

} // namespace cv
