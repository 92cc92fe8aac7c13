#pragma once
// Answers about the catalogue (diameters, shapes, their dimension lines and
// rules, messages, the user's hooks) kept in memory for one connection. A
// typed bar row asks the same few questions over and over, and each question
// sent to the file takes its lock: kept answers cost a lookup instead.
//
// The catalogue is seed data that the program itself changes only through
// the user's hook lengths; whoever writes it (or starts an editing session,
// loads or saves an element, so that a change made by another program is
// seen too) calls clear().
#include <QHash>
#include <QString>
#include <QVariantList>
#include <array>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace cv {

class Database;

class CatalogueCache {
public:
    explicit CatalogueCache(const Database& db) : m_db(db) {}

    // Every row of a read-only catalogue query, read once per key. The
    // answer is shared with the cache (a copy costs a count, not the rows);
    // it is const so that walking it never makes a private copy.
    const QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    bool exists(const QString& sql, const QVariantList& values = {}) { return !rows(sql, values).empty(); }

    // The same questions with their values given as they are (texts and
    // whole numbers): a kept answer to values asked lately is found without
    // building a list of values, which a typed row would do a dozen times.
    template <typename... Values>
    const QList<QVariantList> rowsOf(const QString& sql, const Values&... values)
    {
        static_assert(((std::is_same_v<Values, QString> || std::is_same_v<Values, int>) && ...), "texts and whole numbers");
        Answers& answers = answersTo(sql);
        size_t hash = 0;
        ((hash = hash * 1000003 + (size_t(typeOf(values)) ^ qHash(values))), ...);
        const auto* kept = recentAnswer(answers, hash, [&](const QVariantList& asked) {
            qsizetype i = 0;
            return asked.size() == qsizetype(sizeof...(Values)) && (holds(asked[i++], values) && ...);
        });
        return kept ? kept->second : rows(sql, QVariantList{QVariant(values)...});
    }
    template <typename... Values>
    QVariant scalarOf(const QString& sql, const Values&... values)
    {
        const QList<QVariantList> found = rowsOf(sql, values...);
        return found.empty() || found.front().isEmpty() ? QVariant() : found.front().front();
    }
    template <typename... Values>
    bool existsOf(const QString& sql, const Values&... values)
    {
        return !rowsOf(sql, values...).empty();
    }

    void clear()
    {
        m_answers.clear();
        m_byLiteral.clear();
    }
    // Questions that went to the database (for tests of what typing costs).
    int reads() const { return m_reads; }

    // State of another part that lives and dies with the connection (made on
    // first use; clear() leaves it alone).
    template <typename T>
    T& kept()
    {
        auto& slot = m_kept[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    // A question's values, hashed once; 1 and "1" are different values.
    struct Values {
        QVariantList values;
        size_t hash = 0;
        static size_t hashOf(const QVariantList& values);
        bool operator==(const Values& other) const { return hash == other.hash && same(values, other.values); }
        static bool same(const QVariantList& a, const QVariantList& b);
    };
    struct ValuesHash {
        size_t operator()(const Values& key) const { return key.hash; }
    };
    using AnswerMap = std::unordered_map<Values, QList<QVariantList>, ValuesHash>;
    struct Answers {
        // Entries stay where they are as others come: `recent` points at them.
        AnswerMap byValues;
        // The values asked lately: a typed row asks the questions of the rows
        // before again (the few shapes and diameters of an element, in turn),
        // some of them with two or three values in turn (a hook mode, then
        // the other). Their hashes are compared before their values, and a
        // hit copies nothing.
        static constexpr int RecentCount = 8;
        std::array<const AnswerMap::value_type*, RecentCount> recent{};
        int newest = 0; // where the last one went
    };
    Answers& answersTo(const QString& sql);
    // The kept answer among those asked lately whose values hash so and are
    // the same as the values asked; null when none is.
    template <typename Same>
    static const AnswerMap::value_type* recentAnswer(const Answers& answers, size_t hash, Same same)
    {
        for (const AnswerMap::value_type* kept : answers.recent)
            if (kept && kept->first.hash == hash && same(kept->first.values))
                return kept;
        return nullptr;
    }

    // As Values::hashOf and Values::same see a value given as it is.
    static int typeOf(const QString&) { return QMetaType::QString; }
    static int typeOf(int) { return QMetaType::Int; }
    static bool holds(const QVariant& kept, const QString& value)
    {
        return kept.typeId() == QMetaType::QString && *static_cast<const QString*>(kept.constData()) == value
            && !(value.isEmpty() && kept.isNull());
    }
    static bool holds(const QVariant& kept, int value)
    {
        return kept.typeId() == QMetaType::Int && *static_cast<const int*>(kept.constData()) == value
            && !(value == 0 && kept.isNull());
    }

    const Database& m_db;
    // By question, then by its values: the long question text is hashed
    // as it stands, never copied into a key for every lookup. (A map whose
    // entries stay where they are, so the index below can point at them.)
    std::unordered_map<QString, Answers> m_answers;
    // A question written in the program's text (a literal, never freed) is
    // found by where its text lies, without reading the text.
    std::unordered_map<const QChar*, std::pair<qsizetype, Answers*>> m_byLiteral;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_kept;
    int m_reads = 0;
};

} // namespace cv
