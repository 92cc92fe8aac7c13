#pragma once
// Text as a person sees it. Typing limits count the characters a user sees
// (an emoji or a letter with its accent is one), never the UTF-16 units Qt
// stores, so a limit never cuts a character in half; and no text that
// reaches the database carries half a character, which SQLite would write
// as bytes no reader can decode.
#include <QString>

namespace cv {

// Characters a user sees (grapheme clusters).
int visibleLength(const QString& text);
// The first `count` characters a user sees; the whole text when it is shorter.
QString leftVisible(const QString& text, int count);
// The text without unpaired surrogates (halves of a character).
QString wellFormed(const QString& text);
// A one-line name (list, element, plan, client, ...): well formed and
// without NUL or other control characters, which no box can show.
QString oneLineText(const QString& text);

} // namespace cv
