#include "gui/models/pickers/eldproviderscombobox.h"

#include "core/network/httprequest.h"
#include "gui/models/pickers/replyrows.h"

EldProvidersComboBox::EldProvidersComboBox(QObject *parent)
    : ComboBoxListModel(parent)
{
}

void EldProvidersComboBox::setTableName(const QString &name)
{
    if (m_tableName == name)
        return;
    m_tableName = name;
    emit tableNameChanged();
}

void EldProvidersComboBox::fill()
{
    clear();
    addItem(tr("From a file"), QStringLiteral("fromFile"));

    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { handleReply(serial, result); });
    request->get(QStringLiteral("%1/eld-providers").arg(m_tableName));
}

void EldProvidersComboBox::handleReply(quint64 serial, const HttpResult &result)
{
    if (serial != m_serial)
        return; // a later fill() owns the list now
    for (const QVariantMap &row : replyRows(result)) {
        addItem(QStringLiteral("%1: %2").arg(row.value(QStringLiteral("provider")).toString(),
                                             row.value(QStringLiteral("name")).toString()),
                row.value(QStringLiteral("id")).toString());
    }
    emit finished();
}

#include "moc_eldproviderscombobox.cpp"
