#include "data/CatalogueCache.h"

#include "data/Database.h"

namespace cv {

namespace {
// The values of a question as one key; the type goes in so that 1 and "1" differ.
QString valuesKey(const QVariantList& values)
{
    QString key;
    key.reserve(values.size() * 8);
    for (const QVariant& value : values) {
        key += QChar(value.isNull() ? 0 : 0xE000 + (value.typeId() & 0xFFF));
        key += value.toString();
        key += QChar(0x1F);
    }
    return key;
}
} // namespace

const QList<QVariantList> CatalogueCache::rows(const QString& sql, const QVariantList& values)
{
    QHash<QString, QList<QVariantList>>& answers = m_answers[sql];
    const QString key = valuesKey(values);
    auto found = answers.constFind(key);
    if (found == answers.constEnd()) {
        ++m_reads;
        const auto read = m_db.rows(sql, values);
        found = answers.insert(key, QList<QVariantList>(read.begin(), read.end()));
    }
    return *found;
}

QVariant CatalogueCache::scalar(const QString& sql, const QVariantList& values)
{
    const QList<QVariantList> found = rows(sql, values);
    return found.empty() || found.front().isEmpty() ? QVariant() : found.front().front();
}

} // namespace cv
