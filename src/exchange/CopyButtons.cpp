/*
 * Runs the dialog sequences behind the bar list editor's two copy buttons and reports the result
 * as a CopyOutcome. Each button first checks that the key parts it needs are set, then asks yes/no
 * questions in a fixed order and takes the first path the user accepts. A path asks for a name,
 * calls ListCopies on the main database, and turns its CopyChange result, or any DbError, into a
 * message and a CopyStep. The caller reads the step and refresh() to decide what to reload, or
 * whether to open the transfer form.
 */
#include "exchange/CopyButtons.h"

#include "data/Database.h"
#include "exchange/ListCopies.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

namespace cv {

namespace {

// Pairs a step with an optional name; the name stays empty for every step that changed nothing.
CopyOutcome outcome(CopyStep step, const QString& newName = {})
{
    return CopyOutcome{step, newName};
}

} // namespace

EditorRefresh CopyOutcome::refresh() const
{
    // A renamed list reloads through the sector handler, a copied list through the site handler,
    // and element changes through the list handler; Nothing, OpenTransfer, Refused and Failed
    // refresh nothing.
    switch (step) {
    case CopyStep::ListRenamed: return EditorRefresh::Sector;
    case CopyStep::ListCopied: return EditorRefresh::Site;
    case CopyStep::ElementCopied:
    case CopyStep::ElementRenamed: return EditorRefresh::List;
    default: return EditorRefresh::None;
    }
}

CopyButtons::CopyButtons(const AppContext& context) : CopyButtons(context.mainDb, *context.dialogs) {}

bool CopyButtons::yes(const QString& question)
{
    return m_dialogs.message(question, Icon::Question, Buttons::YesNo) == Answer::Yes;
}

QString CopyButtons::askName(const QString& prompt, const QString& title, const QString& proposed, int maxLength)
{
    // The editor's key boxes select the list and element by this name, so it
    // follows their rule; an answer of blanks only counts as no answer.
    return keyBoxName(m_dialogs.input(prompt, title, proposed).value_or(QString()), maxLength);
}

CopyOutcome CopyButtons::listButton(const ListKey& key)
{
    // Unlike elementButton, this does not require the sector.
    if (key.client.isEmpty() || key.site.isEmpty() || key.list.isEmpty())
        return outcome(CopyStep::Nothing);
    // The hourglass stays up through both questions and through the whole rename or copy.
    Hourglass hourglass(m_dialogs);
    if (yes(QStringLiteral("Desea Cambiar el nombre de la Cartilla")))
        return renameList(key);
    // Copy is offered only after the user declines the rename.
    if (yes(QStringLiteral("Esta seguro de copiar esta Cartavarra")))
        return copyList(key);
    return outcome(CopyStep::Nothing);
}

CopyOutcome CopyButtons::renameList(const ListKey& key)
{
    const QString name = askName(QStringLiteral("Digite el nombre de la Cartilla"),
                                 QStringLiteral("Cambia Nombre de Cartilla"), key.list, ListNameLength);
    return changeList(name, CopyStep::ListRenamed, [&] { return ListCopies(m_db).renameList(key, name); });
}

CopyOutcome CopyButtons::copyList(const ListKey& key)
{
    // The proposed name adds " - 1" to the current one, so list "L-2" is offered as "L-2 - 1".
    const QString name = askName(QStringLiteral("Indique el nombre de la lista"), QStringLiteral("Copiar Cartavarra"),
                                 key.list + QStringLiteral(" - 1"), ListNameLength);
    return changeList(name, CopyStep::ListCopied, [&] { return ListCopies(m_db).copyList(key, name); });
}

CopyOutcome CopyButtons::changeList(const QString& name, CopyStep done, const std::function<CopyChange()>& change)
{
    // An empty name, from a cancel or a blank answer, returns before the database is touched.
    if (name.isEmpty())
        return outcome(CopyStep::Nothing);
    try {
        // change runs inside the try so that a DbError from ListCopies is shown to the user and
        // reported as Failed instead of escaping.
        switch (change()) {
        case CopyChange::Done: return outcome(done, name);
        case CopyChange::NameTaken:
            m_dialogs.inform(QStringLiteral("Ya existe una Cartilla con el nombre ") + name, Icon::Warning);
            return outcome(CopyStep::Refused);
        case CopyChange::Missing:
            m_dialogs.inform(QStringLiteral("La Cartilla ya no está grabada: otro usuario la cambió o la borró"), Icon::Warning);
            return outcome(CopyStep::Refused);
        // Any other result gives Nothing.
        default: return outcome(CopyStep::Nothing);
        }
    } catch (const DbError& error) {
        m_dialogs.inform(error.description(), Icon::Error);
        return outcome(CopyStep::Failed);
    }
}

CopyOutcome CopyButtons::elementButton(const ElementKey& key)
{
    const ListKey& list = key.list;
    // Every key part except the element must be set; an empty element still allows copy and
    // transfer.
    if (list.client.isEmpty() || list.site.isEmpty() || list.sector.isEmpty() || list.list.isEmpty())
        return outcome(CopyStep::Nothing);
    if (yes(QStringLiteral("Desea copiar el elemento")))
        return copyElement(key);
    if (yes(QStringLiteral("Desea importar un elemento a la lista"))) {
        // The editor hands the list key to `ImportarE` and shows it modally.
        return outcome(CopyStep::OpenTransfer);
    }
    // Rename needs a selected element, so it is asked only when one is set and after copy and
    // transfer were both declined.
    if (key.element.isEmpty())
        return outcome(CopyStep::Nothing);
    if (yes(QStringLiteral("Desea cambiar el nombre de el elemento")))
        return renameElement(key);
    return outcome(CopyStep::Nothing);
}

namespace {

QString elementTaken(const ElementKey& key, const QString& name)
{
    // The number in the message comes from ListCopies::newElementNumber(), not from the key; the
    // plan comes from the key.
    return QStringLiteral("Ya existe el elemento %1 número %2 del plano %3 en esta Cartilla")
        .arg(name, ListCopies::newElementNumber(), key.plan);
}

} // namespace

CopyOutcome CopyButtons::copyElement(const ElementKey& key)
{
    const QString name = askName(QStringLiteral("Digite el nombre del elemento"), QStringLiteral("Copia el Elemento"),
                                 key.element, ElementNameLength);
    if (name.isEmpty())
        return outcome(CopyStep::Nothing);
    try {
        // The hourglass is created after the name dialog, so it shows only during the database
        // work.
        Hourglass hourglass(m_dialogs);
        switch (ListCopies(m_db).copyElement(key, name)) {
        case CopyChange::Done: return outcome(CopyStep::ElementCopied, name);
        case CopyChange::NameTaken:
            m_dialogs.inform(elementTaken(key, name), Icon::Warning);
            return outcome(CopyStep::Refused);
        // Results other than Done and NameTaken give Nothing.
        default: return outcome(CopyStep::Nothing);
        }
    } catch (const DbError& error) {
        m_dialogs.inform(error.description(), Icon::Error);
        return outcome(CopyStep::Failed);
    }
}

CopyOutcome CopyButtons::renameElement(const ElementKey& key)
{
    const QString name = askName(QStringLiteral("Digite el nombre del elemento"),
                                 QStringLiteral("Cambia Nombre de Elemento"), key.element, ElementNameLength);
    if (name.isEmpty())
        return outcome(CopyStep::Nothing);
    try {
        Hourglass hourglass(m_dialogs);
        switch (ListCopies(m_db).renameElement(key, name)) {
        case CopyChange::Done: return outcome(CopyStep::ElementRenamed, name);
        case CopyChange::NameTaken:
            m_dialogs.inform(elementTaken(key, name), Icon::Warning);
            return outcome(CopyStep::Refused);
        case CopyChange::Missing:
            m_dialogs.inform(QStringLiteral("El elemento ya no está grabado: otro usuario lo cambió o lo borró"), Icon::Warning);
            return outcome(CopyStep::Refused);
        // Results other than Done, NameTaken and Missing give Nothing.
        default: return outcome(CopyStep::Nothing);
        }
    } catch (const DbError& error) {
        m_dialogs.inform(error.description(), Icon::Error);
        return outcome(CopyStep::Failed);
    }
}

} // namespace cv
