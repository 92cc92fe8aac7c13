/*
 * Registers five aid windows with the shared form registry, each under its name with a factory
 * that builds that window for the application context it is given.
 */
#include "aids/AidForms.h"

#include "aids/CirculosSg.h"
#include "aids/ConcretoV.h"
#include "aids/Estribos.h"
#include "aids/GanchoS.h"
#include "aids/Longitudd.h"
#include "forms/WindowHost.h"

namespace cv {

namespace {
// The lambda captures nothing, so each call of the registered factory makes a new window of type
// Form.
template <typename Form> void add(FormRegistry& registry, const char* name)
{
    registry.add(QString::fromLatin1(name), [](AppContext& c) { return std::make_unique<Form>(c); });
}
} // namespace

void registerAidForms()
{
    FormRegistry& registry = FormRegistry::instance();
    add<Estribos>(registry, "Estribos");
    add<Longitudd>(registry, "Longitudd");
    add<GanchoS>(registry, "GanchoS");
    add<ConcretoV>(registry, "ConcretoV");
    add<CirculosSg>(registry, "CirculosSg");
}

} // namespace cv
