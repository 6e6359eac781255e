#include "gui/models/files/documentfilemodel.h"

#include "core/network/httprequest.h"
#include "gui/models/pickers/suggestionslistmodel.h"

DocumentFileModel::DocumentFileModel(const QString &foreignTable, const QString &documentTypesPath, QObject *parent)
    : BaseFileModel(QStringLiteral("qrc:///qml/pages/edit/DocumentFilePage.qml"), foreignTable, parent)
    , m_documentTypeModel(new SuggestionsListModel(this))
    , m_documentTypesPath(documentTypesPath)
{
    loadDocumentTypes();
}

void DocumentFileModel::setIssuedDate(const QDate &date)
{
    if (m_issuedDate == date)
        return;
    m_issuedDate = date;
    emit dataChanged();
}

void DocumentFileModel::setDocumentType(const QString &id)
{
    if (m_documentType == id)
        return;
    m_documentType = id;
    emit documentTypeChanged();
}

void DocumentFileModel::setDocumentTypeEnabled(bool enabled)
{
    if (m_documentTypeEnabled == enabled)
        return;
    m_documentTypeEnabled = enabled;
    emit dataChanged();
}

void DocumentFileModel::clearFileData()
{
    m_issuedDate = QDate();
    setDocumentType(QString());
}

QVariantMap DocumentFileModel::fileFields()
{
    QVariantMap fields = BaseFileModel::fileFields();
    fields.insert(QStringLiteral("documentTypeId"), m_documentType.isEmpty() ? QVariant() : QVariant(m_documentType));
    fields.insert(QStringLiteral("issued"), m_issuedDate);
    return fields;
}

void DocumentFileModel::readFileFields(const QVariantMap &row)
{
    m_issuedDate = row.value(QStringLiteral("issued")).toDate();
    setDocumentType(row.value(QStringLiteral("documentTypeId")).toString());
    emit dataChanged();
}

void DocumentFileModel::loadDocumentTypes()
{
    if (m_documentTypesPath.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({{QStringLiteral("limit"), QStringLiteral("1000")}});
    connect(request, &HttpRequest::finished, this, &DocumentFileModel::processDocumentTypes);
    request->get(m_documentTypesPath);
}

void DocumentFileModel::processDocumentTypes(const HttpResult &result)
{
    if (!result.isSuccess())
        return;
    // The list is refilled under the chosen type, which is put back after it.
    const QString kept = m_documentType;
    setDocumentType(QString());
    m_documentTypeModel->clear();
    m_documentTypeModel->addItem(QString(), QString());
    HttpResultParser *rows = result.parser;
    if (rows) {
        for (QVariantMap row = rows->first(); !row.isEmpty(); row = rows->next())
            m_documentTypeModel->addItem(row.value(QStringLiteral("id")).toString(),
                                         row.value(QStringLiteral("name")).toString());
    }
    setDocumentType(kept);
}

#include "moc_documentfilemodel.cpp"
