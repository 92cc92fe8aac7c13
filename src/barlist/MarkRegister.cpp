#include "barlist/MarkRegister.h"

#include "data/Database.h"

namespace cv {

namespace {
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString dimensionColumns()
{
    QStringList names;
    for (int i = 1; i <= 15; ++i)
        names << QStringLiteral("L%1").arg(i);
    return names.join(u',');
}
} // namespace

MarkSuffix splitMarkSuffix(const QString& mark)
{
    MarkSuffix result{mark, 0, false};
    if (mark.isEmpty() || isWholeNumber(mark))
        return result;
    int length = 0;
    if (isAsciiDigit(mark.back()))
        length = 1;
    if (mark.size() >= 2 && isAsciiDigit(mark[mark.size() - 1]) && isAsciiDigit(mark[mark.size() - 2]))
        length = 2;
    if (length == 0)
        return result;
    result.mark = mark.left(mark.size() - length);
    result.number = mark.right(length).toInt();
    result.split = true;
    return result;
}

QString newMarksTable(const Database& db)
{
    db.run(QStringLiteral("Create Temp Table If Not Exists ValidaMarcaNueva As Select * From main.ValidaMarca Where 0"));
    db.run(QStringLiteral("Create Index If Not Exists temp.ValidaMarcaNueva_Marca On ValidaMarcaNueva (Cliente, Obra, Marca)"));
    return QStringLiteral("temp.ValidaMarcaNueva");
}

void keepNewMarks(const Database& db)
{
    const QString waiting = newMarksTable(db);
    db.run(QStringLiteral("Insert Into main.ValidaMarca Select * From ") + waiting);
    db.run(QStringLiteral("Delete From ") + waiting);
}

void rebuildMarkRegister(const Database& db, const QString& client, const QString& site)
{
    const QString waiting = newMarksTable(db);
    Transaction transaction(db);
    db.exec(QStringLiteral("Delete From ValidaMarca"));
    db.run(QStringLiteral("Delete From ") + waiting);
    const QString columns = dimensionColumns();
    db.exec(QStringLiteral("Insert Into ValidaMarca (Cliente,Obra,Marca,%1) Select Distinct Cliente,Obra,MarcaL,%1 "
                           "From ListaD Where Cliente=? And Obra=? And Tipo='FI'")
                .arg(columns),
            {client, site});

    QSqlQuery marks = db.exec(QStringLiteral("Select Distinct Marca From ValidaMarca Where Cliente=? And Obra=? And Marca Is Not Null"),
                              {client, site});
    std::vector<std::pair<QString, MarkSuffix>> splits;
    while (marks.next()) {
        const QString mark = marks.value(0).toString();
        const MarkSuffix suffix = splitMarkSuffix(mark);
        if (suffix.split)
            splits.emplace_back(mark, suffix);
    }
    marks.finish();

    // Only rows not split yet: a split may produce the text of another mark
    // that is still waiting ("A123" gives "A1" while "A1" itself is pending).
    QSqlQuery update(db.handle());
    update.prepare(QStringLiteral("Update ValidaMarca Set Marca=?, Numero=? Where Cliente=? And Obra=? And Marca=? And Numero Is Null"));
    for (const auto& [mark, suffix] : splits) {
        update.bindValue(0, suffix.mark);
        update.bindValue(1, suffix.number);
        update.bindValue(2, client);
        update.bindValue(3, site);
        update.bindValue(4, mark);
        if (!update.exec())
            throw DbError::from(update.lastError());
    }
    transaction.commit();
}

} // namespace cv
