#pragma once
namespace cv {
// Makes the engineering aid windows known to the form registry: Estribos,
// Longitudd, GanchoS, ConcretoV and CirculosSg.
void registerAidForms();
}
