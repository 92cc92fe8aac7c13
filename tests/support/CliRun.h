#pragma once
// Runs one command of the command-line tool in-process, capturing what it
// prints, as the tool's own main() would run it.
#include <QString>
#include <QStringList>

namespace cv::test {

struct CliRun {
    int code = -1; // -1: no such command
    QString out;
    QString err;
};

CliRun runCli(const QString& dataDir, const QString& command, const QStringList& args);

} // namespace cv::test
