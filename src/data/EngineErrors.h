#pragma once
// The engine's common failures told in Spanish: what happened and what the
// user can do. The engine's English text stays for support, on a line of
// its own (see DbError).
#include <QString>

namespace cv {

// SQLite primary result codes the program words on its own.
namespace EngineCode {
constexpr int Error = 1;
constexpr int Busy = 5;
constexpr int Locked = 6;
constexpr int ReadOnly = 8;
constexpr int IoError = 10;
constexpr int Corrupt = 11;
constexpr int Full = 13;
constexpr int CantOpen = 14;
constexpr int Constraint = 19;
constexpr int NotADatabase = 26;
} // namespace EngineCode

// The sentence for an engine error (`code` may be an extended code).
QString engineErrorSentence(int code, const QString& engineText);

} // namespace cv
