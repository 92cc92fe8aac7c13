#pragma once
// One BVBS record (the open text format of bending machines and plant
// software) for a flat bent bar: "BF2D", the header block H (project,
// plan, revision, mark, cut length, pieces, kg/m, diameter, grade, mandrel),
// the geometry block G (each leg's length followed by the bend after it) and
// the checksum block C. Records end in CR LF in a file; the text here has no
// line end.
#include <QList>
#include <QString>

namespace cv {

struct BvbsLeg {
    int lengthMm = 0;
    int bendDegrees = 0; // signed; 0 after the last leg
};

struct BvbsBar {
    QString project;   // j
    QString plan;      // r
    QString revision;  // i
    QString mark;      // p
    int lengthMm = 0;  // l
    int pieces = 0;    // n
    double kgPerMetre = 0; // e
    double diameterMm = 0; // d
    QString grade;     // g
    int mandrelMm = 0; // s
    QList<BvbsLeg> legs;
};

// The whole record, checksum included: "BF2D@Hj...@C72@".
QString bvbsRecord(const BvbsBar& bar);
// 96 minus (the sum of the character codes of `text`, up to and including
// the "@C" that opens the checksum block) modulo 32.
int bvbsChecksum(const QByteArray& text);
// A text field as the format can carry it: plain ASCII, without the "@"
// that separates fields (accents dropped, "Peña" -> "Pena").
QString bvbsText(const QString& text);

} // namespace cv
