#pragma once
// Brings the program up as its entry point does, without the windows'
// looks: the splash's file work, the main window's load, the entry window.
namespace cv {

struct AppContext;

void registerShellForms();
// Runs the splash's load steps and opens "Pelmaris" and "Presentacion"
// through the context's window host.
void startProgram(AppContext& context);

} // namespace cv
