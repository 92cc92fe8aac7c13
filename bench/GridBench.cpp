// The cost of the bar grid's formulas: a 1000-row grid like the editor's
// (pieces in F, element quantity times pieces in G = "2*F#", unit weight in
// J = "(D#/100)*0.994", line weight in K = "J#*G#", element weight in L2 =
// "Sum(K1:K1000)"), measured for one edit and for whole-grid operations.
#include "grid/Sheet.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace cv;

namespace {

constexpr int Rows = 1000;

void fill(Sheet& sheet, int rows)
{
    sheet.setColumnCount(63);
    sheet.setRowCount(rows);
    sheet.setColumnFormula(7, QStringLiteral("2*F#"));
    sheet.setColumnFormula(10, QStringLiteral("(D#/100)*0.994"));
    sheet.setColumnFormula(11, QStringLiteral("J#*G#"));
    for (int r = 1; r <= rows; ++r) {
        sheet.setText(4, r, QString::number(100 + r));
        sheet.setText(6, r, QString::number(1 + r % 7));
    }
    sheet.setFormula(12, 2, QStringLiteral("Sum(K1:K1000)"));
}

// One typed piece count: F -> G -> K -> L2.
void EditPieces(benchmark::State& state)
{
    Sheet sheet;
    fill(sheet, int(state.range(0)));
    const QString values[] = {QStringLiteral("3"), QStringLiteral("4")};
    int i = 0;
    for (auto _ : state) {
        sheet.setText(6, int(state.range(0)) / 2, values[i++ & 1]);
        benchmark::DoNotOptimize(sheet.number(12, 2));
    }
}
BENCHMARK(EditPieces)->Arg(100)->Arg(Rows)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One typed cut length: D -> J -> K -> L2.
void EditLength(benchmark::State& state)
{
    Sheet sheet;
    fill(sheet, Rows);
    const QString values[] = {QStringLiteral("250"), QStringLiteral("312.5")};
    int i = 0;
    for (auto _ : state) {
        sheet.setText(4, 500, values[i++ & 1]);
        benchmark::DoNotOptimize(sheet.number(12, 2));
    }
}
BENCHMARK(EditLength)->Unit(benchmark::kMicrosecond);

// A row inserted in the middle and deleted again: every formula moves.
void InsertAndDeleteRow(benchmark::State& state)
{
    Sheet sheet;
    fill(sheet, Rows);
    for (auto _ : state) {
        sheet.insertRows(500);
        sheet.deleteRows(500);
    }
}
BENCHMARK(InsertAndDeleteRow)->Unit(benchmark::kMicrosecond);

// A row added below the last one, as the editor does after each filled row.
void AppendRow(benchmark::State& state)
{
    Sheet sheet;
    fill(sheet, Rows);
    for (auto _ : state) {
        sheet.insertRows(sheet.rowCount() + 1);
        state.PauseTiming();
        sheet.setRowCount(Rows);
        state.ResumeTiming();
    }
}
BENCHMARK(AppendRow)->Unit(benchmark::kMicrosecond);

// A new element quantity: its formula goes into column G of every row.
void NewElementQuantity(benchmark::State& state)
{
    Sheet sheet;
    fill(sheet, Rows);
    const QString formulas[] = {QStringLiteral("3*F#"), QStringLiteral("2*F#")};
    int i = 0;
    for (auto _ : state)
        sheet.setColumnFormula(7, formulas[i++ & 1]);
}
BENCHMARK(NewElementQuantity)->Unit(benchmark::kMillisecond);

// Loading an element: an empty grid filled row by row.
void FillGrid(benchmark::State& state)
{
    for (auto _ : state) {
        Sheet sheet;
        fill(sheet, Rows);
        benchmark::DoNotOptimize(sheet.number(12, 2));
    }
}
BENCHMARK(FillGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
