#include "data/CatalogueCache.h"

#include "data/Database.h"

namespace cv {

namespace {
// The values of a question as one key; the type goes in so that 1 and "1" differ.
QString valuesKey(const QVariantList& values)
{
    QString key;
    for (const QVariant& value : values) {
        key += QChar(value.isNull() ? 0 : 0xE000 + (value.typeId() & 0xFFF));
        key += value.toString();
        key += QChar(0x1F);
    }
    return key;
}
} // namespace

std::vector<QVariantList> CatalogueCache::rows(const QString& sql, const QVariantList& values)
{
    const QString key = valuesKey(values) + sql;
    auto found = m_answers.constFind(key);
    if (found == m_answers.constEnd()) {
        ++m_reads;
        found = m_answers.insert(key, m_db.rows(sql, values));
    }
    return *found;
}

QVariant CatalogueCache::scalar(const QString& sql, const QVariantList& values)
{
    const auto found = rows(sql, values);
    return found.empty() || found.front().isEmpty() ? QVariant() : found.front().front();
}

} // namespace cv
