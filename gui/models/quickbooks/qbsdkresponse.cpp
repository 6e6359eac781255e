#include "gui/models/quickbooks/qbsdkresponse.h"

#include <QXmlStreamReader>

namespace {

// Depth of the returned records: QBXML 1, QBXMLMsgsRs 2, the response element 3.
constexpr int kRecordDepth = 4;

} // namespace

QBSdkResponse::QBSdkResponse(const QString &text)
    : QBResponse(text)
{
    registerSharedType();
    readAttributes();
}

QString QBSdkResponse::statusCode() const
{
    return attributes.value(QStringLiteral("statusCode"));
}

QString QBSdkResponse::text() const
{
    return m_text;
}

QString QBSdkResponse::id() const
{
    const QString listId = value(QStringLiteral("ListID"));
    return listId.isEmpty() ? value(QStringLiteral("TxnID")) : listId;
}

QString QBSdkResponse::valueAt(const QStringList &path, int index) const
{
    if (path.isEmpty())
        return QString();
    QXmlStreamReader reader(m_text);
    int depth = 0;
    qsizetype matched = 0;
    int passed = 0;
    bool inRecord = false;
    QString recordName;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth > matched + 5)
                break;
            if (!inRecord) {
                if (depth == kRecordDepth) {
                    inRecord = true;
                    recordName = reader.name().toString();
                }
                break;
            }
            if (reader.name() != path.at(matched))
                break;
            if (++matched < path.size())
                break;
            if (index == passed + 1) {
                // The element's own text up to its end tag, or up to its first child.
                QString result;
                while (!reader.atEnd()) {
                    const auto token = reader.readNext();
                    if (token == QXmlStreamReader::Characters)
                        result += reader.text();
                    else if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::StartElement)
                        return result;
                }
                return QString();
            }
            matched = 0;
            ++passed;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (inRecord && reader.name() == recordName)
                inRecord = false;
            break;
        default:
            break;
        }
    }
    return QString();
}

QString QBSdkResponse::value(const QString &key) const
{
    return valueAt({key}, 1);
}

QString QBSdkResponse::requestId() const
{
    return attributes.value(QStringLiteral("requestID"));
}

QString QBSdkResponse::statusMessage() const
{
    return attributes.value(QStringLiteral("statusMessage"));
}

QString QBSdkResponse::statusSeverity() const
{
    return attributes.value(QStringLiteral("statusSeverity"));
}

QString QBSdkResponse::editSequence() const
{
    return value(QStringLiteral("EditSequence"));
}

void QBSdkResponse::readAttributes()
{
    QXmlStreamReader reader(m_text);
    bool inMessages = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (inMessages) {
                const QXmlStreamAttributes found = reader.attributes();
                for (const QXmlStreamAttribute &attribute : found)
                    attributes.insert(attribute.name().toString(), attribute.value().toString());
                return;
            }
            if (reader.name() == QLatin1String("QBXMLMsgsRs"))
                inMessages = true;
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("QBXMLMsgsRs")) {
            inMessages = false;
        }
    }
}

#include "moc_qbsdkresponse.cpp"
