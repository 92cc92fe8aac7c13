#include "data/CatalogueCache.h"

#include "data/Database.h"

namespace cv {

namespace {
// The question and its values as one key; the type goes in so that 1 and "1" differ.
QString answerKey(const QString& sql, const QVariantList& values)
{
    QString key = sql;
    for (const QVariant& value : values) {
        key += QChar(0x1F);
        key += value.isNull() ? QStringLiteral("\x01") : QString::number(value.typeId()) + u':' + value.toString();
    }
    return key;
}
} // namespace

std::vector<QVariantList> CatalogueCache::rows(const QString& sql, const QVariantList& values)
{
    const QString key = answerKey(sql, values);
    auto found = m_answers.find(key);
    if (found == m_answers.end()) {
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
