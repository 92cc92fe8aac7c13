#pragma once
// The commands of `cartavarra-cli`. Each prints plain text or CSV to standard
// output, errors to standard error, and returns the exit code.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

namespace cv {

struct CliEnv {
    QString dataDir;    // the application folder
    QTextStream& out;
    QTextStream& err;
};

struct CliCommand {
    QString name;
    QString summary;
    QString usage;      // shown by `COMMAND --help`
    std::function<int(const QStringList& args, CliEnv& env)> run;
};

const std::vector<CliCommand>& cliCommands();

// Each area adds its commands here.
void addCoreCommands(std::vector<CliCommand>& commands);

} // namespace cv
