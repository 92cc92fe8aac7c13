#pragma once
// Registers the bar-list editor and its "new" dialog, with the buttons whose
// work lives in other parts of the program (copies, the export for
// production, the reports window): the application hands them in when it
// assembles the editor, so the editor depends on none of those parts.
#include "barlist/ListKey.h"

#include <QString>
#include <functional>

namespace cv {

struct AppContext;
class BarListSession;
class FormModel;

// The header as the editor shows it: names and codes.
struct EditorHeaderNames {
    QString client, clientCode, site, siteCode, sector, list;
    bool sectorShown = false;
};

// What the header refills after a copy or rename.
struct CopyRefresh {
    enum Choice { None, Sector, Site, List } choice = None;
    QString renamedList; // the list's new name after a rename
};

struct EditorActions {
    // "Copiar Cartavarra" (listButton) and "Copiar Elementos a Cartavarra".
    std::function<CopyRefresh(AppContext&, const ElementKey&, bool listButton)> copy;
    std::function<void(AppContext&, const ListKey&, const EditorHeaderNames&)> exportList; // "Descargar"
    std::function<void(AppContext&, const EditorHeaderNames&)> reports;                    // "Informes"
    std::function<void(AppContext&, const ListKey&)> bvbsExport;                           // "BVBS"
    std::function<void(AppContext&, const ListKey&)> xlsxExport;                           // "Excel"
    // "Importar": other lists into the database, or a flat file into the
    // editor's open list (the editor's boxes and its session).
    std::function<void(FormModel& editor, BarListSession& session)> importFiles;
};

void registerEditorForms(EditorActions actions = {});

} // namespace cv
