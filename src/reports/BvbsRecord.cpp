/*
 * Builds the text of one BVBS record from a BvbsBar. Text fields are first reduced to the format's
 * character set. The header fields and then the legs of the geometry block are joined, each field
 * ending in "@". The checksum is computed last, over everything written before it, so any change
 * to a field above changes it.
 */
#include "reports/BvbsRecord.h"

#include <cmath>

namespace cv {

namespace {

// Formats with a fixed number of decimals, then strips trailing zeros and a bare trailing dot:
// 12.0 with one decimal gives "12.0", then "12.", then "12"; 9.5 stays "9.5". Zeros are stripped
// only when a dot is present, so 100 with no decimals stays "100".
QString number(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

QString bvbsText(const QString& text)
{
    QString out;
    // Decomposition form D splits an accented letter into its base letter plus a combining mark;
    // the mark's code is above 126 and is dropped by the test below, so only the base letter
    // stays.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 32 || c.unicode() > 126 || c == u'@')
            continue;
        out += c;
    }
    return out.trimmed();
}

int bvbsChecksum(const QByteArray& text)
{
    int sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    // The remainder is 0 to 31, so the result always lies between 65 and 96. For example, a code
    // sum of 100 leaves 4, which gives 92.
    return 96 - sum % 32;
}

QString bvbsRecord(const BvbsBar& bar)
{
    QString record = QStringLiteral("BF2D@H");
    record += QStringLiteral("j%1@").arg(bvbsText(bar.project));
    record += QStringLiteral("r%1@").arg(bvbsText(bar.plan));
    record += QStringLiteral("i%1@").arg(bvbsText(bar.revision));
    record += QStringLiteral("p%1@").arg(bvbsText(bar.mark));
    record += QStringLiteral("l%1@").arg(bar.lengthMm);
    record += QStringLiteral("n%1@").arg(bar.pieces);
    // Kilograms per metre always keep three decimals, while the diameter below goes through
    // number() and loses trailing zeros.
    record += QStringLiteral("e%1@").arg(QString::number(bar.kgPerMetre, 'f', 3));
    record += QStringLiteral("d%1@").arg(number(bar.diameterMm, 1));
    record += QStringLiteral("g%1@").arg(bvbsText(bar.grade));
    record += QStringLiteral("s%1@").arg(bar.mandrelMm);
    record += QStringLiteral("v@");
    record += u'G';
    // Each leg writes its length and then the bend that follows it; the last leg carries a bend of
    // 0.
    for (const BvbsLeg& leg : bar.legs)
        record += QStringLiteral("l%1@w%2@").arg(leg.lengthMm).arg(leg.bendDegrees);
    record += QStringLiteral("C");
    // The sum covers the record up to and including the "C" just added. Every field has been made
    // ASCII, so the Latin-1 bytes match the characters one for one.
    record += QStringLiteral("%1@").arg(bvbsChecksum(record.toLatin1()));
    return record;
}

} // namespace cv
