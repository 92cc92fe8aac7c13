/*
 * Registers with the form registry a factory that builds an Empresas form on the given application
 * context under Empresas::Name.
 */
#include "clients/ClientForms.h"

#include "clients/Empresas.h"
#include "forms/WindowHost.h"

namespace cv {

void registerClientForms()
{
    FormRegistry::instance().add(Empresas::Name, [](AppContext& c) { return std::make_unique<Empresas>(c); });
}

} // namespace cv
