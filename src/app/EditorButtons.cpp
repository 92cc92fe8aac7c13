#include "app/EditorButtons.h"

#include "barlist/Form3.h"
#include "exchange/CopyButtons.h"
#include "exchange/ExportForProduction.h"
#include "forms/WindowHost.h"
#include "reports/FReportes.h"

namespace cv {

namespace {
Form3::HeaderRefresh headerRefresh(EditorRefresh refresh)
{
    switch (refresh) {
    case EditorRefresh::Sector: return Form3::HeaderRefresh::Sector;
    case EditorRefresh::Site: return Form3::HeaderRefresh::Site;
    case EditorRefresh::List: return Form3::HeaderRefresh::List;
    case EditorRefresh::None: break;
    }
    return Form3::HeaderRefresh::None;
}

QString shown(Form3& editor, const char* control)
{
    return editor.control(QString::fromLatin1(control)).text();
}
} // namespace

void wireEditorButtons()
{
    EditorActions actions;
    actions.copy = [](Form3& editor, const QString& button) {
        AppContext& context = editor.context();
        const CopyOutcome outcome = button == u"Command7" ? CopyButtons(context).listButton(editor.listKey())
                                                          : CopyButtons(context).elementButton(editor.elementKey());
        if (outcome.step == CopyStep::OpenTransfer && context.host)
            context.host->open(QStringLiteral("ImportarE"), true); // the element transfer window, when it exists
        editor.refreshAfterCopy(headerRefresh(outcome.refresh()),
                                outcome.step == CopyStep::ListRenamed ? outcome.newName : QString());
    };
    actions.exportList = [](Form3& editor) {
        const ExportNames names{shown(editor, "FCliente"), shown(editor, "FObra"), shown(editor, "FLista"),
                                shown(editor, "FFRente"), editor.control(QStringLiteral("FFRente")).visible()};
        ExportForProduction(editor.context()).run(editor.listKey(), names);
    };
    actions.reports = [](Form3& editor) {
        AppContext& context = editor.context();
        Hourglass hourglass(*context.dialogs);
        if (auto* reports = context.host ? qobject_cast<FReportes*>(context.host->open(QStringLiteral("FReportes"), true)) : nullptr)
            reports->openFrom(ReportOrigin{shown(editor, "FCliente"), shown(editor, "FCCliente"), shown(editor, "FObra"),
                                           shown(editor, "FCObra"), shown(editor, "FLista")});
    };
    Form3::setActions(std::move(actions));
}

} // namespace cv
