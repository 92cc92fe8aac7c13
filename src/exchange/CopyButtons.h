#pragma once
// The two copy buttons of the bar list editor, as dialogs over ListCopies:
//   listButton     `Command7`    ("Copiar Cartavarra"): rename or copy the list
//   elementButton  `ImportarEle` ("Copiar Elementos a Cartavarra"): copy the
//                  element, open the element transfer, or rename the element
// The editor runs the button and then does what the outcome asks: re-run its
// own selection handling (`refresh`) or show the transfer form `ImportarE`.
#include "barlist/ListKey.h"
#include "exchange/ListCopies.h"

#include <QString>
#include <functional>

namespace cv {

class Database;
class Dialogs;
struct AppContext;

enum class CopyStep {
    Nothing,         // a key was missing, the user said No or cancelled
    ListRenamed,
    ListCopied,
    ElementCopied,
    ElementRenamed,
    OpenTransfer,    // the user wants the element transfer form for this list
    Refused,         // the new name is taken; the user was told
    Failed,          // the database refused; the user was shown its description
};

// Which of the editor's own click handlers shows the change.
enum class EditorRefresh {
    None,
    Sector,  // as a click on FFRente: the list box
    Site,    // as a click on FObra: the sector and list boxes
    List,    // as a click on FLista: the element boxes
};

struct CopyOutcome {
    CopyStep step = CopyStep::Nothing;
    QString newName;  // the list or element name given, after a change
    EditorRefresh refresh() const;
};

class CopyButtons {
public:
    CopyButtons(const Database& mainDb, Dialogs& dialogs) : m_db(mainDb), m_dialogs(dialogs) {}
    explicit CopyButtons(const AppContext& context);

    CopyOutcome listButton(const ListKey& key);
    // `key.element` is empty when no element is selected: copy and transfer
    // are offered, rename is not.
    CopyOutcome elementButton(const ElementKey& key);

private:
    CopyOutcome renameList(const ListKey& key);
    CopyOutcome copyList(const ListKey& key);
    // A list rename or copy with its refusal and error messages.
    CopyOutcome changeList(const QString& name, CopyStep done, const std::function<CopyChange()>& change);
    CopyOutcome copyElement(const ElementKey& key);
    CopyOutcome renameElement(const ElementKey& key);
    bool yes(const QString& question);
    // The answer of an input box as a key box leaves it (at most `maxLength`
    // characters, trimmed, apostrophes as ´); empty when cancelled or blank.
    QString askName(const QString& prompt, const QString& title, const QString& proposed, int maxLength);

    const Database& m_db;
    Dialogs& m_dialogs;
};

} // namespace cv
