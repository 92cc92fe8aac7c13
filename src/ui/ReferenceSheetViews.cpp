/*
 * Builds three reference views in code rather than from designed layouts: hook tables each beside
 * a sketch, concrete cover tables drawn as an HTML table, and a panel of labels and buttons. Table
 * contents come from the standard hook and cover tables, and the hook groups are chosen by the
 * text of model controls. Widgets get object names before the FormBinder is created last over the
 * finished view. Each view takes its size from applyAidGeometry with its aid's geometry.
 */
#include "ui/ReferenceSheetViews.h"

#include "aids/CirculosSg.h"
#include "aids/ConcretoV.h"
#include "aids/GanchoS.h"
#include "aids/ReferenceSheets.h"
#include "forms/FormModel.h"
#include "ui/AidViewSupport.h"
#include "ui/FormBinder.h"
#include "ui/HookSketch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace cv {

namespace {
// Tables that only show data: no editing, selection or keyboard focus, no row numbers, and wrapped
// cell text.
QTableWidget* readOnlyTable(int rows, int columns, QWidget* parent)
{
    auto* table = new QTableWidget(rows, columns, parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->hide();
    table->setWordWrap(true);
    return table;
}

// Items default to centred text.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

// A right-aligned Cerrar button. The returned layout has no parent yet, so the caller must add it
// to one.
QHBoxLayout* closeRow(QWidget* view)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* close = new QPushButton(QStringLiteral("Cerrar"), view);
    close->setObjectName(QStringLiteral("Cerrar"));
    row->addWidget(close);
    return row;
}

// One hook tab: the sketch and the table share the width equally, with a stretch of 1 each. Both
// are named after the hook table.
QWidget* hookPage(const HookTable& hooks, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* sketch = new HookSketch(hooks.angle, hooks.annotations, page);
    sketch->setObjectName(hooks.name + QStringLiteral("Figura"));
    layout->addWidget(sketch, 1);
    auto* table = readOnlyTable(static_cast<int>(hooks.rows.size()), static_cast<int>(hooks.columns.size()), page);
    table->setObjectName(hooks.name);
    QStringList headers;
    for (int c = 0; c < hooks.columns.size(); ++c)
        headers << (c == 0 ? hooks.columns[c] : hooks.columns[c] + QStringLiteral("\ncm"));
    table->setHorizontalHeaderLabels(headers);
    // A row shorter than the headers leaves its trailing cells empty.
    for (int r = 0; r < static_cast<int>(hooks.rows.size()); ++r)
        for (int c = 0; c < hooks.rows[r].size(); ++c)
            table->setItem(r, c, cell(hooks.rows[r][c]));
    // Each row is one text line plus two pixels high.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 2);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(table, 1);
    return page;
}

// The cover table as a read-only document: headings across the row, the
// captions' own line breaks and blanks kept.
QWidget* coverPage(const CoverTable& cover, QWidget* parent)
{
    // Every piece of caption text is HTML-escaped before it goes into the markup.
    const auto text = [](const QString& s) { return s.toHtmlEscaped(); };
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                                  "style=\"white-space: pre-wrap; border-collapse: collapse;\">");
    html += QStringLiteral("<tr><th>%1</th><th width=\"80\">%2</th><th width=\"80\">%3</th></tr>")
                .arg(text(QString::fromUtf8(CoverHeading)), text(QString::fromUtf8(CoverSmallBars)),
                     text(QString::fromUtf8(CoverLargeBars)));
    QStringList previous;
    for (const CoverRow& row : cover.rows) {
        // A condition's heading is written once, across the row, above its rows.
        int depth = 0;
        // With previous path [Exposed, Beams, Top] and row path [Exposed, Slabs, Top], depth stops
        // at 1, so only the Slabs heading is written before the row. A one-element path writes no
        // heading.
        while (depth < row.path.size() - 1 && depth < previous.size() && previous[depth] == row.path[depth])
            ++depth;
        // Indents are 3 pixels plus 14 per level, so level 0 sits at 3 and level 2 at 31.
        for (int level = depth; level < row.path.size() - 1; ++level)
            html += QStringLiteral("<tr><td colspan=\"3\" style=\"padding-left: %1px;\">%2</td></tr>")
                        .arg(3 + 14 * level)
                        .arg(text(row.path[level]));
        html += QStringLiteral("<tr><td style=\"padding-left: %1px;\">%2</td>")
                    .arg(3 + 14 * (row.path.size() - 1))
                    .arg(text(row.path.last()));
        // A spanning row writes its small-bar value across both bar columns, and its large value
        // is not shown.
        if (row.spansBoth)
            html += QStringLiteral("<td colspan=\"2\" align=\"center\">%1</td></tr>").arg(text(row.small));
        else
            html += QStringLiteral("<td align=\"center\">%1</td><td align=\"center\">%2</td></tr>")
                        .arg(text(row.small), text(row.large));
        // The full path is remembered, but only entries above the next row's last element are
        // compared.
        previous = row.path;
    }
    html += QStringLiteral("</table>");
    auto* page = new QTextBrowser(parent);
    QFont font = page->font();
    // The page text is 85 percent of the widget's default point size.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    page->document()->setDefaultFont(font);
    page->setHtml(html);
    return page;
}
} // namespace

QWidget* createGanchoSView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* layout = new QVBoxLayout(view);
    auto* groups = new QTabWidget(view);
    for (const char* tab : {"TabPrincipal", "TabEstribos"}) {
        // Each outer tab is captioned with the text of the model control of the same name. It
        // collects the hook tables whose group equals that text, so a group with no match gives an
        // empty inner tab widget.
        const QString group = model.control(QString::fromLatin1(tab)).text();
        auto* hooks = new QTabWidget(groups);
        hooks->setObjectName(QString::fromLatin1(tab));
        for (const HookTable& table : standardHookTables())
            if (table.group == group)
                hooks->addTab(hookPage(table, hooks), table.tab);
        groups->addTab(hooks, group);
    }
    layout->addWidget(groups);
    layout->addLayout(closeRow(view));
    applyAidGeometry(view, GanchoS::Geometry);
    new FormBinder(model, view);
    return view;
}

QWidget* createConcretoVView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("ConcretoVView"));
    view->setAttribute(Qt::WA_StyledBackground);
    // WA_StyledBackground lets the plain widget paint the navy background. The selector names the
    // view only, so its children keep their own backgrounds, and the note is drawn in white.
    view->setStyleSheet(QStringLiteral("#ConcretoVView { background-color: #000080; } #Nota { color: white; }"));
    auto* layout = new QVBoxLayout(view);
    auto* tabs = new QTabWidget(view);
    // Each cover table becomes one tab, its page named after the table.
    for (const CoverTable& table : concreteCoverTables()) {
        QWidget* page = coverPage(table, tabs);
        page->setObjectName(table.name);
        tabs->addTab(page, table.tab);
    }
    layout->addWidget(tabs, 1);
    // The note is created with no text.
    auto* note = new QLabel(view);
    note->setObjectName(QStringLiteral("Nota"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addLayout(closeRow(view));
    applyAidGeometry(view, ConcretoV::Geometry);
    new FormBinder(model, view);
    return view;
}

QWidget* createCirculosSgView(FormModel& model, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* layout = new QVBoxLayout(view);
    // The two labels and three buttons are created without text, carrying only their object names.
    for (const char* name : {"Label1", "Label2"}) {
        auto* text = new QLabel(view);
        text->setObjectName(QString::fromLatin1(name));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
    }
    auto* buttons = new QHBoxLayout;
    for (const char* name : {"Ganchos135", "Ganchos180", "SinGanchos"}) {
        auto* button = new QPushButton(view);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    applyAidGeometry(view, CirculosSg::Geometry);
    new FormBinder(model, view);
    return view;
}

} // namespace cv
