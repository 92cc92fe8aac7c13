#pragma once
// The keys of a bar list and of an element within it, as the editor's header
// holds them, and the conditions that select them.
#include "data/UserText.h"
#include "data/Where.h"

#include <QString>

namespace cv {

// Longest names the header's key boxes take.
constexpr int ListNameLength = 20;
constexpr int ElementNameLength = 16;
constexpr int PlanNameLength = 15;

// A name as the key boxes leave it, wherever it was typed: at most
// `maxLength` characters a user sees, blanks trimmed at both ends, every
// apostrophe turned into the acute accent (code 180), no control character.
// A name typed elsewhere (an input box, the command line) and kept otherwise
// would never match the boxes that select it.
inline QString keyBoxName(const QString& typed, int maxLength)
{
    QString name = leftVisible(oneLineText(typed), maxLength).trimmed();
    name.replace(u'\'', QChar(0x00B4));
    return name;
}

// Runs of blanks collapsed to one, as element names and numbers are saved.
inline QString collapseBlanks(const QString& text)
{
    QString out = text;
    while (out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out;
}

struct ListKey {
    QString client;  // Cliente (client code)
    QString site;    // Obra (site code)
    QString sector;  // Frente
    QString list;    // Lista

    Where where() const
    {
        return Where().eq(QStringLiteral("Cliente"), client).eq(QStringLiteral("Obra"), site)
            .eq(QStringLiteral("Frente"), sector).eq(QStringLiteral("Lista"), list);
    }
    bool operator==(const ListKey&) const = default;
};

struct ElementKey {
    ListKey list;
    QString element; // Elemento
    QString number;  // Numero (identification)
    QString plan;    // Plano

    Where where() const
    {
        return list.where().eq(QStringLiteral("Elemento"), element).eq(QStringLiteral("Numero"), number)
            .eq(QStringLiteral("Plano"), plan);
    }
    Where where(const QString& kind) const { return where().eq(QStringLiteral("Tipo"), kind); }
};

} // namespace cv
