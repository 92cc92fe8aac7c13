#pragma once
namespace cv {
// Makes the client form ("Empresas") known to the form registry.
void registerClientForms();
}
