#include "barlist/ElementVersion.h"

#include "barlist/ElementStore.h"
#include "barlist/BarListSession.h"
#include "data/Database.h"
#include "data/RowReader.h"
#include "data/ValueHash.h"
#include "data/WriteLock.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

#include <algorithm>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

namespace cv {

namespace {

// One row per element and kind: who saved it last, when, and the
// fingerprint of the rows that save left. Made on first use, so databases
// of every age get it without an upgrade step.
const char* const SavesTable = "GrabacionElemento";

// The record is made by the first save of a folder. Two users saving for
// the first time at once on a server would both create it, and the second
// would fail on the first's uncommitted table: they take turns, and the
// second then finds the table made.
void ensureSavesTable(const Database& db)
{
    if (db.tables().contains(QLatin1String(SavesTable)))
        return;
    holdUntilCommit(db, QLatin1String(SavesTable));
    db.exec(QStringLiteral("Create Table If Not Exists %1 (Cliente Text, Obra Text, Frente Text, Lista Text, "
                           "Elemento Text, Numero Text, Plano Text, Tipo Text, Usuario Text, Equipo Text, Fecha Text, "
                           "Huella Text, Primary Key (Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo))")
                .arg(QLatin1String(SavesTable)));
}

QString currentUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}

QVariantList keyValues(const ElementKey& key, const QString& kind)
{
    return {key.list.client, key.list.site, key.list.sector, key.list.list, key.element, key.number, key.plan, kind};
}

const QString keyCondition = QStringLiteral(" Where Cliente=? And Obra=? And Frente=? And Lista=? And Elemento=? "
                                            "And Numero=? And Plano=? And Tipo=?");

} // namespace

ElementVersion::ElementVersion(AppContext& context, ElementKey key, QString kind)
    : m_context(context), m_key(std::move(key)), m_kind(std::move(kind))
{
}

QString ElementVersion::seenKey() const
{
    return QStringList{m_key.list.client, m_key.list.site, m_key.list.sector, m_key.list.list, m_key.element,
                       m_key.number, m_key.plan, m_kind}
        .join(QChar(0x1F));
}

QString ElementVersion::fingerprintColumn(const Database& db)
{
    if (db.engine() != Engine::PostgreSQL)
        return {};
    // Each stored row as one text in which every value is set apart (quoted,
    // a null as NULL), so the server reads the columns instead of the driver
    // converting every value. A few columns per call: the server limits the
    // arguments of a function.
    const QStringList columns = db.columns(QStringLiteral("ListaD"));
    QStringList parts;
    for (int from = 0; from < columns.size(); from += 40) {
        const QStringList names = columns.mid(from, 40);
        parts << QStringLiteral("format('%1', %2)").arg(QStringList(names.size(), QStringLiteral("%L")).join(u','), names.join(u','));
    }
    return parts.join(QStringLiteral(" || ',' || "));
}

void ElementVersion::Fingerprint::addRow(const RowReader& row, int fingerprintColumn)
{
    ValueHash hash;
    if (row.readsEngineValues()) {
        row.addRowTo(hash);
    } else {
        const QByteArray text = row.text(fingerprintColumn).toUtf8();
        hash.addText(text.constData(), text.size());
    }
    m_sum.add(hash);
}

QByteArray ElementVersion::fingerprint(const Database& db, const ElementKey& key, const QString& kind)
{
    const Where where = key.where(kind);
    // The server's column alone; on a file the rows' values.
    const QString column = fingerprintColumn(db);
    RowReader rows(db, QStringLiteral("Select ") + (column.isEmpty() ? QStringLiteral("*") : column) + QStringLiteral(" From ListaD") + where.sql(),
                   where.values());
    Fingerprint hash;
    while (rows.next())
        hash.addRow(rows, 0);
    return hash.result();
}

std::optional<TableStamp> ElementVersion::stamp() const
{
    return tableStamp(m_context.mainDb, QStringLiteral("ListaD"));
}

void ElementVersion::rememberStored()
{
    // The stamp first: a write that falls between it and the read changes
    // the stamp, so the next save reads the rows again.
    const auto before = stamp();
    rememberStored(fingerprint(m_context.mainDb, m_key, m_kind), before);
}

void ElementVersion::rememberStored(const QByteArray& fingerprint, const std::optional<TableStamp>& stampBefore)
{
    m_context.seenElements.insert(seenKey(), SeenElement{fingerprint, stampBefore});
}

bool ElementVersion::changedByOthers()
{
    const auto seen = m_context.seenElements.constFind(seenKey());
    if (seen == m_context.seenElements.constEnd())
        return false;
    // Nobody has written the table since: the rows are those seen, unread.
    if (seen->stamp && seen->stamp == stamp())
        return false;
    const Database& db = m_context.mainDb;
    const QByteArray stored = fingerprint(db, m_key, m_kind);
    // Rows deleted meanwhile lose nothing when this save stores its own.
    static const QByteArray nothingStored = Fingerprint().result();
    if (stored == seen->fingerprint || stored == nothingStored)
        return false;
    m_saver.reset();
    if (db.tables().contains(QLatin1String(SavesTable))) {
        QSqlQuery q = db.exec(QStringLiteral("Select Usuario, Equipo, Fecha, Huella From %1").arg(QLatin1String(SavesTable))
                                  + keyCondition,
                              keyValues(m_key, m_kind));
        // The record speaks for the stored rows only if they are the rows
        // that save left; anything else (an import, a copy) is unknown.
        if (q.next() && q.value(3).toByteArray() == stored)
            m_saver = ElementSaver{q.value(0).toString(), q.value(1).toString(),
                                   QDateTime::fromString(q.value(2).toString(), Qt::ISODate)};
    }
    return true;
}

void ElementVersion::recordSave(const std::optional<RowHashSum>& insertedRows)
{
    const Database& db = m_context.mainDb;
    m_written = insertedRows ? insertedRows->result() : fingerprint(db, m_key, m_kind);
    ensureSavesTable(db);
    // Taken after every write of the save to the rows: nobody else can
    // commit before this transaction does.
    m_writtenStamp = stamp();
    // An upsert both engines read the same way.
    db.exec(QStringLiteral("Insert Into %1 (Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo, "
                           "Usuario, Equipo, Fecha, Huella) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "On Conflict (Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo) Do Update Set "
                           "Usuario = excluded.Usuario, Equipo = excluded.Equipo, Fecha = excluded.Fecha, Huella = excluded.Huella")
                .arg(QLatin1String(SavesTable)),
            keyValues(m_key, m_kind)
                + QVariantList{currentUser(), QSysInfo::machineHostName(),
                               m_context.clock().toString(Qt::ISODate), QString::fromLatin1(m_written)});
}

void ElementVersion::remember()
{
    m_context.seenElements.insert(seenKey(), SeenElement{m_written, m_writtenStamp});
}

QString elementConflictText(const ElementVersion& version, bool offerOtherElement)
{
    const ElementKey& key = version.key();
    QString who = QStringLiteral("por otro usuario o por otro programa");
    if (const auto& saver = version.saver()) {
        const QString name = saver->user.isEmpty() ? QStringLiteral("otro usuario") : saver->user;
        who = QStringLiteral("por %1").arg(name);
        if (!saver->computer.isEmpty())
            who += QStringLiteral(" en el equipo %1").arg(saver->computer);
        if (saver->when.isValid())
            who += saver->when.toString(QStringLiteral("' el 'dd/MM/yyyy' a las 'HH:mm"));
    }
    QString text = QStringLiteral("El elemento %1  %2 (plano %3) fue grabado %4 después de que usted lo abrió. "
                                  "Si graba ahora, reemplazaría lo que el otro guardó, por eso no se grabó.\n\n")
                       .arg(key.element, key.number, key.plan, who);
    if (offerOtherElement)
        text += QStringLiteral("Sí: cargar lo que está grabado ahora (se pierde lo que usted digitó).\n"
                               "No: grabar lo que usted digitó como otro elemento.\n"
                               "Cancelar: volver al elemento sin grabar.");
    else
        text += QStringLiteral("Sí: cargar lo que está grabado ahora (se pierde lo que usted digitó).\n"
                               "No: volver al elemento sin grabar.");
    return text;
}

bool resolveElementConflict(BarListSession& editor, const ElementVersion& version)
{
    Dialogs& dialogs = editor.dialogs();
    // Stock products and meshes live under fixed element names.
    const bool bars = version.kind() == u"FI";
    const Answer answer = dialogs.message(elementConflictText(version, bars), Icon::Warning,
                                          bars ? Buttons::YesNoCancel : Buttons::YesNo);
    if (answer == Answer::Yes) {
        TraerLista(editor, version.kind());
        return false;
    }
    if (answer != Answer::No || !bars)
        return false;
    for (;;) {
        const std::optional<QString> typed = dialogs.input(QStringLiteral("Digite el nombre del nuevo elemento"),
                                                           QStringLiteral("Grabar como otro elemento"),
                                                           leftVisible(version.key().element, ElementNameLength - 2)
                                                               + QStringLiteral(" 2"));
        const QString name = collapseBlanks(keyBoxName(typed.value_or(QString()), ElementNameLength));
        if (name.isEmpty())
            return false;
        ElementKey other = version.key();
        other.element = name;
        const Where where = other.where();
        if (name == version.key().element || editor.context().mainDb.exists(QStringLiteral("Select 1 From ListaD") + where.sql(), where.values())) {
            dialogs.message(QStringLiteral("Ya existe el elemento %1 número %2 del plano %3 en esta Cartilla")
                                .arg(name, other.number, other.plan),
                            Icon::Warning, Buttons::Ok);
            continue;
        }
        // The new element is known to be empty: should somebody create it
        // meanwhile, this save is refused in turn.
        ElementVersion(editor.context(), other, version.kind()).rememberStored();
        editor.setHeader(HeaderField::Element, name);
        return GrabaLista(editor);
    }
}

} // namespace cv
