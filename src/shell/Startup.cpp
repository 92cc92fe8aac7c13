/*
 * Registers the shell's two windows under the names startProgram later opens, then runs the
 * start-up. The start-up fixes the application path, chooses the help file, renames the auxiliary
 * program, and then opens the main window before the entry window.
 */
#include "shell/Startup.h"

#include "forms/WindowHost.h"
#include "shell/Pelmaris.h"
#include "shell/Presentacion.h"
#include "shell/StartupFiles.h"

namespace cv {

void registerShellForms()
{
    FormRegistry& registry = FormRegistry::instance();
    registry.add(QStringLiteral("Pelmaris"), [](AppContext& c) { return std::make_unique<Pelmaris>(c); });
    registry.add(QStringLiteral("Presentacion"), [](AppContext& c) { return std::make_unique<Presentacion>(c); });
}

void startProgram(AppContext& context)
{
    // Trimmed first because every later step appends "/name" to it.
    context.appPath = trimmedAppPath(context.appPath);
    context.helpFile = helpFilePath(context.appPath);
    renameAuxiliaryProgram(context.appPath);
    // context.host must be set: unlike the entry window, this does not check it.
    context.host->open(QStringLiteral("Pelmaris"));
    context.host->open(QStringLiteral("Presentacion"));
}

} // namespace cv
