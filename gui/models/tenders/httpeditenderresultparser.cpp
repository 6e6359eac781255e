#include "gui/models/tenders/httpeditenderresultparser.h"

HttpEdiTenderResultParser::HttpEdiTenderResultParser(QObject *parent)
    : HttpResultParser(parent)
{
}

void HttpEdiTenderResultParser::parse(const QJsonDocument &document)
{
    m_warnings.clear();
    // A tender reply is one object; an array is no tender.
    const QJsonObject object = document.object();
    for (const QJsonValue &warning : object.value(QStringLiteral("warnings")).toArray())
        m_warnings.append(warning.isString() ? warning.toString() : QString());
    HttpResultParser::parse(QJsonDocument(object));
    // An empty reply stays without a row: the partner had nothing to say.
    if (object.isEmpty())
        return;
    const qsizetype column = m_fields.indexOf(QStringLiteral("warnings"));
    if (m_rows.isEmpty())
        m_rows.append(QVariantList(m_fields.size()));
    if (column < 0) {
        m_fields.append(QStringLiteral("warnings"));
        for (QVariantList &row : m_rows)
            row.append(QVariant());
        m_rows.first().last() = m_warnings;
        return;
    }
    m_rows.first()[column] = m_warnings;
}

#include "moc_httpeditenderresultparser.cpp"
