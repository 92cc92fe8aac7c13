#include "data/CatalogueCache.h"

#include "data/Database.h"

#include <algorithm>

namespace cv {

CatalogueCache::Values::Values(const QVariantList& values) : values(values)
{
    for (const QVariant& value : values) {
        size_t h = value.isNull() ? 0 : size_t(value.typeId());
        switch (value.typeId()) {
        case QMetaType::QString: h ^= qHash(*static_cast<const QString*>(value.constData())); break;
        case QMetaType::Int: h ^= qHash(value.toInt()); break;
        case QMetaType::LongLong: h ^= qHash(value.toLongLong()); break;
        case QMetaType::Double: h ^= qHash(value.toDouble()); break;
        default: h ^= qHash(value.toString());
        }
        hash = hash * 1000003 + h;
    }
}

bool CatalogueCache::Values::same(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QVariant& x = a[i];
        const QVariant& y = b[i];
        if (x.typeId() != y.typeId() || x.isNull() != y.isNull())
            return false;
        // Texts (nearly every value) compared as texts, not through the metatype.
        if (x.typeId() == QMetaType::QString) {
            if (*static_cast<const QString*>(x.constData()) != *static_cast<const QString*>(y.constData()))
                return false;
        } else if (x != y) {
            return false;
        }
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
    // Newest first: most questions repeat the one asked just before.
    for (int i = 0, at = answers.newest; i < answers.recentKept; ++i, at = (at + Answers::RecentCount - 1) % Answers::RecentCount)
        if (Values::same(values, answers.recent[at].values))
            return answers.recent[at].answer;
    const Values key(values);
    auto found = answers.byValues.constFind(key);
    if (found == answers.byValues.constEnd()) {
        ++m_reads;
        const auto read = m_db.rows(sql, values);
        found = answers.byValues.insert(key, QList<QVariantList>(read.begin(), read.end()));
    }
    answers.newest = (answers.newest + 1) % Answers::RecentCount;
    answers.recent[answers.newest] = {values, *found};
    answers.recentKept = std::min(answers.recentKept + 1, int(Answers::RecentCount));
    return *found;
}

QVariant CatalogueCache::scalar(const QString& sql, const QVariantList& values)
{
    const QList<QVariantList> found = rows(sql, values);
    return found.empty() || found.front().isEmpty() ? QVariant() : found.front().front();
}

} // namespace cv
