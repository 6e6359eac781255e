#include "gui/models/tenders/httpeditenderresultparser.h"

HttpEdiTenderResultParser::HttpEdiTenderResultParser(QObject *parent)
    : HttpResultParser(parent)
{
}

void HttpEdiTenderResultParser::parse(const QJsonDocument &document)
{
    m_warnings.clear();
    // Only the texts count; anything else in the array is not a warning.
    for (const QJsonValue &warning : document.object().value(QStringLiteral("warnings")).toArray()) {
        if (warning.isString())
            m_warnings.append(warning.toString());
    }
    HttpResultParser::parse(document);
    const qsizetype column = m_fields.indexOf(QStringLiteral("warnings"));
    if (m_rows.isEmpty()) {
        if (!document.isObject())
            return;
        m_rows.append(QVariantList(m_fields.size()));
    }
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
