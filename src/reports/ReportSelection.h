#pragma once
// What the user chose in the report dialog, turned into the rows to print.
// The condition is always SQL with bound values; the engine-style selection
// formula ({Lista.Cliente}='C1' And ...) is kept as text for the window's log
// and for anyone comparing with the report files of earlier editions.
#include <QString>
#include <QVariantList>
#include <vector>

namespace cv {

struct ElementChoice {
    QString elemento;
    QString numero;
};

// Which flagged rows the problem report prints.
enum class ProblemFilter { Any, Codigo, Fabricacion, Transporte };

// "1", "2", "3" pick one flag; anything else prints rows with any flag.
ProblemFilter problemFilterFromAnswer(const QString& answer);

struct ReportSelection {
    static constexpr const char* AllLists = "Todos";

    QString client;  // client code
    QString site;    // site code
    QString sector;
    QString list;    // a list name or "Todos"
    std::vector<ElementChoice> elements; // empty: every element
    ProblemFilter problems = ProblemFilter::Any;

    bool allLists() const { return list == QLatin1String(AllLists); }
};

// A piece of SQL with its values to bind, in order.
struct BoundCondition {
    QString sql;
    QVariantList values;
};

// The condition on ListaD rows (columns qualified with `alias`): key, list
// unless "Todos", sector, chosen elements. Empty client or site is refused
// by the caller before this is used.
BoundCondition rowCondition(const ReportSelection& selection, const QString& alias = QStringLiteral("D"));
// The flag condition of the problem report, for the filter chosen.
QString problemCondition(ProblemFilter filter, const QString& alias = QStringLiteral("D"));

// The selection formula in the report engine's syntax (values as literals,
// apostrophes doubled), and the element part the "Total" subreport gets.
QString selectionFormula(const ReportSelection& selection);
QString subreportFormula(const ReportSelection& selection);

} // namespace cv
