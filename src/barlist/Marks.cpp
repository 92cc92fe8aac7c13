#include "barlist/Marks.h"

#include "barlist/MarkRegister.h"
#include "data/Database.h"
#include "data/ValueText.h"

#include <cmath>

namespace cv {

namespace {
std::optional<double> strictNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

ParsedMark PartirMarca(const QString& mark, int metreFactor)
{
    ParsedMark parsed;
    if (mark.size() < 3)
        return parsed;
    // The shape part: one letter after a digit, otherwise two letters.
    const bool oneLetter = mark[mark.size() - 2].isDigit();
    parsed.shapePart = mark.right(oneLetter ? 1 : 2);
    const QString body = mark.left(mark.size() - parsed.shapePart.size());

    QString lengthText;
    QString withoutShape = mark;
    withoutShape.remove(parsed.shapePart);
    if (withoutShape.contains(u'G')) {
        const int g = body.indexOf(u'G');
        if (g < 0)
            return parsed;
        const auto n = strictNumber(body.left(g));
        if (!n)
            return parsed;
        parsed.wire = true;
        parsed.diameter = numberText(*n > 10 ? *n / 10 : *n) + QStringLiteral("mm");
        lengthText = body.mid(g + 1);
    } else if (body.startsWith(QStringLiteral("10"))) {
        parsed.diameter = QStringLiteral("10");
        lengthText = body.mid(2);
    } else {
        parsed.diameter = body.left(1);
        lengthText = body.mid(1);
    }
    const auto length = strictNumber(lengthText);
    if (!length || (!parsed.wire && !strictNumber(parsed.diameter)))
        return parsed;
    parsed.lengthCm = *length * metreFactor;
    parsed.ok = true;
    return parsed;
}

bool isStirrupShape(const QString& shapePart)
{
    return shapePart == u"E" || shapePart == u"EA" || shapePart == u"EB" || shapePart == u"EC";
}

QString diameterNumber(const QString& diameter)
{
    return numberText(leadingNumber(diameter));
}

QString companyMarkPrefix(const QString& diameter, const QString& grade, double lengthCm, const QString& forma)
{
    return diameterNumber(diameter) + (grade == u"W60" ? QString() : QStringLiteral("G"))
        + numberText(std::nearbyint(lengthCm)) + forma;
}

bool isNumberedMark(const QString& mark, const QString& prefix)
{
    if (prefix.isEmpty() || mark.size() <= prefix.size() || !mark.startsWith(prefix))
        return false;
    for (int i = prefix.size(); i < mark.size(); ++i)
        if (mark[i] < u'0' || mark[i] > u'9')
            return false;
    return true;
}

QString shapeLetters(const Database& db, const QString& shapeCode)
{
    QString code = shapeCode;
    if (code.endsWith(u'A'))
        code.chop(1);
    const QVariant forma = db.scalar(QStringLiteral("Select Forma From Marca Where Figura = ?"), {code});
    return forma.isValid() ? forma.toString() : QString();
}

std::optional<CompanyMark> registeredCompanyMark(const Database& db, const QString& client, const QString& site,
                                                 const QString& prefix, const std::array<double, 15>& dimensions)
{
    // Dimensions never stored (an empty dimension is not saved) count as 0.
    QVariantList key{client, site, prefix};
    for (int k = 0; k < 5; ++k)
        key << dimensions[k];
    const QString match = QStringLiteral(" Where Cliente=? And Obra=? And Marca=? And Coalesce(L1,0)=? And Coalesce(L2,0)=? "
                                         "And Coalesce(L3,0)=? And Coalesce(L4,0)=? And Coalesce(L5,0)=?");
    // The stored register first: an entry there was made before any waiting one.
    const QVariant found = db.scalar(QStringLiteral("Select Marca || char(9) || Cast(Coalesce(Numero, 0) As Integer) From (Select Marca, Numero From ValidaMarca")
                                         + match + QStringLiteral(" Limit 1) registered Union All Select * From (Select Marca || char(9) || Cast(Coalesce(Numero, 0) As Integer) From ")
                                         + newMarksTable(db) + match + QStringLiteral(" Limit 1) waiting"),
                                     key + key);
    if (!found.isValid() || found.isNull())
        return std::nullopt;
    const QString text = found.toString();
    const int tab = text.lastIndexOf(u'\t');
    const QString mark = text.left(tab);
    const int number = QStringView(text).mid(tab + 1).toInt();
    return CompanyMark{number != 0 ? mark + QString::number(number) : mark, number, false};
}

CompanyMark assignCompanyMark(const Database& db, const QString& client, const QString& site, const QString& prefix,
                              const std::array<double, 15>& dimensions, double firstDefault)
{
    if (auto known = registeredCompanyMark(db, client, site, prefix, dimensions))
        return *known;

    const QString waiting = newMarksTable(db);
    CompanyMark mark;
    if (dimensions[0] == firstDefault) {
        mark.text = prefix;
    } else {
        // One more than the highest number in use: counting the numbered
        // entries would hand out a number again once one is missing
        // (4300L3 and 4300L12 stored would give 4300L3 to another bar).
        const QString highest = QStringLiteral(" Where Cliente=? And Obra=? And Marca=? And Numero<>0");
        mark.number = 1 + db.scalar(QStringLiteral("Select Max(Coalesce((Select Max(Numero) From ValidaMarca") + highest
                                        + QStringLiteral("), 0), Coalesce((Select Max(Numero) From ") + waiting + highest
                                        + QStringLiteral("), 0))"),
                                    {client, site, prefix, client, site, prefix})
                              .toInt();
        mark.text = prefix + QString::number(mark.number);
    }
    QVariantList values{client, site, prefix, mark.number};
    for (double d : dimensions)
        values << d;
    db.run(QStringLiteral("Insert Into ") + waiting
               + QStringLiteral(" (Cliente,Obra,Marca,Numero,L1,L2,L3,L4,L5,L6,L7,L8,L9,L10,L11,L12,L13,"
                                "L14,L15) Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           values);
    mark.registered = true;
    return mark;
}

} // namespace cv
