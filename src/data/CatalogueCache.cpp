/*
 * Keeps the rows of catalogue questions in memory. answersTo finds a question's Answers, by the
 * address of a literal's text when it can. rows then looks in the eight value lists asked lately,
 * then in the map by values, and only then reads the database and counts the read. Values::hashOf
 * and Values::same decide when two value lists are one key; an empty value is told apart from a
 * null one, so a NULL and an empty text get separate answers.
 */
#include "data/CatalogueCache.h"

#include "data/Database.h"

#include <algorithm>

namespace cv {

namespace {

// The value's own data of the kinds questions use: a null value of a kind
// holds that kind's empty value, so only an empty value needs the (costly)
// null check to be told from a null one.
template <typename T>
const T& data(const QVariant& value)
{
    return *static_cast<const T*>(value.constData());
}

// Only an empty value pays for isNull(), since a value that is not empty cannot be null.
bool nullIfEmpty(const QVariant& value, bool empty) { return empty && value.isNull(); }

} // namespace

size_t CatalogueCache::Values::hashOf(const QVariantList& values)
{
    size_t hash = 0;
    for (const QVariant& value : values) {
        const int type = value.typeId();
        size_t h = 0;
        bool null = false;
        switch (type) {
        case QMetaType::QString:
            h = qHash(data<QString>(value));
            null = nullIfEmpty(value, data<QString>(value).isEmpty());
            break;
        case QMetaType::Int:
            h = qHash(data<int>(value));
            null = nullIfEmpty(value, data<int>(value) == 0);
            break;
        case QMetaType::LongLong:
            h = qHash(data<qlonglong>(value));
            null = nullIfEmpty(value, data<qlonglong>(value) == 0);
            break;
        case QMetaType::Double:
            h = qHash(data<double>(value));
            null = nullIfEmpty(value, data<double>(value) == 0);
            break;
        default:
            h = qHash(value.toString());
            null = value.isNull();
        }
        // A null adds 0 in place of its type id, so a null text and an empty one hash apart;
        // multiplying by 1000003 before each value makes order count, as in (1, 2) against (2, 1).
        hash = hash * 1000003 + ((null ? 0 : size_t(type)) ^ h);
    }
    return hash;
}

bool CatalogueCache::Values::same(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QVariant& x = a[i];
        const QVariant& y = b[i];
        const int type = x.typeId();
        // Types must agree, so int 1 and text "1" are different keys.
        if (type != y.typeId())
            return false;
        bool empty = false;
        switch (type) {
        case QMetaType::QString:
            if (data<QString>(x) != data<QString>(y))
                return false;
            empty = data<QString>(x).isEmpty();
            break;
        case QMetaType::Int:
            if (data<int>(x) != data<int>(y))
                return false;
            empty = data<int>(x) == 0;
            break;
        default:
            if (x.isNull() != y.isNull() || x != y)
                return false;
        }
        // Two equal empty values still differ when only one of them is null.
        if (empty && x.isNull() != y.isNull())
            return false;
    }
    return true;
}

CatalogueCache::Answers& CatalogueCache::answersTo(const QString& sql)
{
    // A literal's text has no header that could ever free it (its capacity
    // reads 0; a text made at run time holds at least its characters).
    const bool literal = sql.capacity() == 0 && !sql.isEmpty();
    if (literal) {
        const auto found = m_byLiteral.find(sql.constData());
        // The size is checked as well, since an address alone does not say how long the literal
        // that starts there is.
        if (found != m_byLiteral.end() && found->second.first == sql.size())
            return *found->second.second;
    }
    Answers& answers = m_answers[sql];
    if (literal)
        m_byLiteral.insert_or_assign(sql.constData(), std::pair{sql.size(), &answers});
    return answers;
}

const QList<QVariantList> CatalogueCache::rows(const QString& sql, const QVariantList& values)
{
    Answers& answers = answersTo(sql);
    const size_t hash = Values::hashOf(values);
    if (const auto* kept = recentAnswer(answers, hash, [&](const QVariantList& asked) { return Values::same(values, asked); }))
        return kept->second;
    Values key{values, hash};
    auto found = answers.byValues.find(key);
    if (found == answers.byValues.end()) {
        ++m_reads;
        const auto read = m_db.rows(sql, values);
        found = answers.byValues.emplace(std::move(key), QList<QVariantList>(read.begin(), read.end())).first;
    }
    // The ring of RecentCount slots wraps: with newest at 7, the next answer goes to slot 0 and
    // replaces the oldest.
    answers.newest = (answers.newest + 1) % Answers::RecentCount;
    answers.recent[answers.newest] = &*found;
    return found->second;
}

QVariant CatalogueCache::scalar(const QString& sql, const QVariantList& values)
{
    const QList<QVariantList> found = rows(sql, values);
    return found.empty() || found.front().isEmpty() ? QVariant() : found.front().front();
}

} // namespace cv
