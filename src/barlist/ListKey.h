#pragma once
// The keys of a bar list and of an element within it, as the editor's header
// holds them, and the conditions that select them.
#include "data/Where.h"

#include <QString>

namespace cv {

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
