#pragma once
// Development and lap lengths of one deformed bar (NSR-10, chapter C.12), in
// whole millimetres, as the calculator window shows them. Each result is the
// text of one output label, and later results are worked out from the
// whole-number texts of earlier ones, never from unrounded values, so the
// figures agree with what the user reads on screen.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cv {

struct LapInput {
    double bar = 0;     // bar number in eighths of an inch
    double fy = 420;    // MPa
    double fc = 0;      // f'c in MPa
    bool topBar = true; // more than 30 cm of fresh concrete below the bar
};

struct LapOutput {
    QString name;    // the label it goes to: "FSeparacion", "Label1(21)", ...
    QString caption; // what the window shows beside it, in words
    QString text;    // whole millimetres
};

// One row of the concrete list: its text and the values it stands for.
struct ConcreteGrade {
    QString listText; // psi, MPa and kg/cm² as the list shows them
    QString mpa;      // goes to FMPA
    QString kgcm2;    // goes to FKG1
};

class LapLengths {
public:
    // Bar numbers offered by the bar list, in order.
    static const QStringList& bars();
    static const std::vector<ConcreteGrade>& concretes();
    // The row whose list text is `text`, or none.
    static std::optional<ConcreteGrade> concreteByListText(const QString& text);
    // The row whose MPa figure equals `mpa` ("21", "24.5", ...), or none.
    static std::optional<ConcreteGrade> concreteByMpa(double mpa);

    // Names of the output labels in the order of the window's tables.
    static const QStringList& outputNames();
    static QString caption(const QString& name);

    // A value as the window shows it: rounded to the nearest whole number.
    static QString wholeNumber(double value);
    // The suggested value of a whole-number text: rounded to a multiple of
    // 50 mm, halves (25 and more) going up.
    static QString suggested(const QString& wholeText);

    // Every output, in the order the window fills them. Empty when the
    // input cannot be computed (bar or f'c not above 0).
    static std::vector<LapOutput> compute(const LapInput& input);
};

} // namespace cv
