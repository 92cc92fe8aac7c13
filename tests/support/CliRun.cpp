/*
 * Looks up the named command in cliCommands() and runs it with its output and error streams
 * writing into the result. An unknown name leaves code at -1.
 */
#include "support/CliRun.h"

#include "app/CliCommands.h"

#include <QTextStream>

namespace cv::test {

CliRun runCli(const QString& dataDir, const QString& command, const QStringList& args)
{
    CliRun run;
    QTextStream out(&run.out), err(&run.err);
    CliEnv env{dataDir, out, err};
    for (const CliCommand& c : cliCommands()) {
        if (c.name == command) {
            run.code = c.run(args, env);
            break;
        }
    }
    out.flush();
    err.flush();
    return run;
}

} // namespace cv::test
