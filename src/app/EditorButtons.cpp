/*
 * Builds the EditorActions that the editor forms are registered with. Each action is a lambda that
 * hands the work to code elsewhere: the copy buttons, the export for production, the reports
 * window, the flat-file import and the BVBS and XLSX list exports.
 */
#include "app/EditorButtons.h"

#include "exchange/CopyButtons.h"
#include "exchange/ExportForProduction.h"
#include "exchange/FlatFileReplay.h"
#include "exchange/ImportButton.h"
#include "exchange/ImportarE.h"
#include "forms/AppContext.h"
#include "forms/WindowHost.h"
#include "reports/FReportes.h"
#include "reports/ListOutputs.h"

namespace cv {

namespace {
// Maps the editor's refresh choice onto the copy result's choice. None, and any value the switch
// does not list, gives CopyRefresh::None.
CopyRefresh::Choice refreshChoice(EditorRefresh refresh)
{
    switch (refresh) {
    case EditorRefresh::Sector: return CopyRefresh::Sector;
    case EditorRefresh::Site: return CopyRefresh::Site;
    case EditorRefresh::List: return CopyRefresh::List;
    case EditorRefresh::None: break;
    }
    return CopyRefresh::None;
}
} // namespace

EditorActions editorButtons()
{
    EditorActions actions;
    // The list button copies the list part of the key, and the element button copies the whole
    // key. If the copy asks for the transfer window and a window host exists, that window is
    // opened and aimed at the list. The new name is returned only when the list was renamed.
    actions.copy = [](AppContext& context, const ElementKey& key, bool listButton) {
        const CopyOutcome outcome = listButton ? CopyButtons(context).listButton(key.list) : CopyButtons(context).elementButton(key);
        if (outcome.step == CopyStep::OpenTransfer && context.host)
            if (auto* transfer = qobject_cast<ImportarE*>(context.host->open(ImportarE::Name, true)))
                transfer->setTarget(key.list);
        return CopyRefresh{refreshChoice(outcome.refresh()), outcome.step == CopyStep::ListRenamed ? outcome.newName : QString()};
    };
    actions.exportList = [](AppContext& context, const ListKey& key, const EditorHeaderNames& header) {
        const ExportNames names{header.client, header.site, header.list, header.sector, header.sectorShown};
        ExportForProduction(context).run(key, names);
    };
    actions.reports = [](AppContext& context, const EditorHeaderNames& header) {
        Hourglass hourglass(*context.dialogs);
        // Without a window host, or when the opened window is not an FReportes, nothing more
        // happens. The hourglass lasts until the lambda ends.
        if (auto* reports = context.host ? qobject_cast<FReportes*>(context.host->open(QStringLiteral("FReportes"), true)) : nullptr)
            reports->openFrom(ReportOrigin{header.client, header.clientCode, header.site, header.siteCode, header.list});
    };
    actions.importFiles = [](FormModel& editor, BarListSession& session) {
        // Each flat file the import delivers is replayed as bars into the editor's own bar-list
        // session; the form and key passed to the callback are not used.
        FImportar(editor, [&session](FormModel&, const ListKey&, const FlatFileContents& contents) {
            replayFlatFileBars(session, contents);
        });
    };
    actions.bvbsExport = [](AppContext& context, const ListKey& key) { exportListFile(context, key, ListOutput::Bvbs); };
    actions.xlsxExport = [](AppContext& context, const ListKey& key) { exportListFile(context, key, ListOutput::Xlsx); };
    return actions;
}

} // namespace cv
