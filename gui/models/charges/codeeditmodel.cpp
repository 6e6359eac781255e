#include "gui/models/charges/codeeditmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/session/httpfilterformatter.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

CodeEditModel::CodeEditModel(const QString &collection, const QString &viewSource, QObject *parent)
    : EditModel(viewSource, parent)
    , m_collection(collection)
    , m_moveStatusesModel(new MultiComboBoxModel(this))
    , m_usersModel(new SearchMultiComboBoxModel(
          QStringLiteral("users"), QString(), QStringLiteral("id"), {QStringLiteral("name")},
          {HttpFilterFormatter::instance().formatColumnFilter(QStringLiteral("systemUser"), HttpFilterFormatter::Equal,
                                                              true)},
          this))
{
    using Status = OrderModel::Status;
    for (const Status status : {Status::Assigned, Status::InProgress, Status::Delivered})
        m_moveStatusesModel->addItem(OrderModel::statusName(int(status)), int(status), false);
}

void CodeEditModel::setName(const QString &name)
{
    assignField(m_name, name);
}

void CodeEditModel::setDescription(const QString &description)
{
    assignField(m_description, description);
}

void CodeEditModel::setInvoicingCompany(const QString &id)
{
    if (m_invoicingCompany == id)
        return;
    m_invoicingCompany = DB::ForeignKey(id).text();
    emit invoicingCompanyChanged();
}

void CodeEditModel::setAccountId(const QString &id)
{
    if (m_accountId == id)
        return;
    m_accountId = DB::ForeignKey(id).text();
    emit dataChanged();
}

void CodeEditModel::setActive(bool active)
{
    assignField(m_active, active);
}

void CodeEditModel::setRequireOrderNumber(bool require)
{
    assignField(m_requireOrderNumber, require);
}

void CodeEditModel::presetCompany()
{
    setInvoicingCompany(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString());
}

void CodeEditModel::clearData()
{
    m_usersModel->clear();
}

void CodeEditModel::loadNew()
{
    presetCompany();
    startActive();
    emit loaded(false);
}

void CodeEditModel::startActive()
{
    // The page's check boxes may have written their unticked state while they
    // were bound; a new code starts active all the same.
    setActive(true);
}

void CodeEditModel::loadExisting()
{
    QUrlQuery query;
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("account"), true}, {QStringLiteral("users"), true}},
                              true);
    requestRecord({.path = recordPath(m_collection), .query = query, .read = [this] { readRecord(); }});
}

void CodeEditModel::readRecord()
{
    const QVariantMap &row = recordData;
    m_name = row.value(QStringLiteral("name")).toString();
    m_description = row.value(QStringLiteral("description")).toString();
    // The company first: the page empties the account whenever the company changes.
    setInvoicingCompany(row.value(QStringLiteral("account.companyId")).toString());
    const qulonglong account = row.value(QStringLiteral("accountId")).toULongLong();
    setAccountId(account == 0 ? QString() : QString::number(account));
    m_active = row.value(QStringLiteral("active")).toBool();
    m_requireOrderNumber = row.value(QStringLiteral("requireOrderNumber")).toBool();
    readFields(row);
    // Anything but a list checks no status.
    m_moveStatusesModel->setCheckedValues(row.value(QStringLiteral("moveStatuses")).toList());
    QList<QPair<QString, QString>> users;
    for (const QVariant &user : row.value(QStringLiteral("users")).toList()) {
        const QVariantMap map = user.toMap();
        users.append({map.value(QStringLiteral("name")).toString(),
                      QString::number(map.value(QStringLiteral("id")).toLongLong())});
    }
    m_usersModel->setCheckedItems(users);
}

void CodeEditModel::saveItem()
{
    QVariantList statuses;
    for (const QVariant &value : m_moveStatusesModel->checkedValues())
        statuses.append(value.toInt());
    QVariantMap body{
        {QStringLiteral("id"), itemId().toULongLong()},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("accountId"), QVariant::fromValue(DB::ForeignKey(m_accountId))},
        {QStringLiteral("active"), m_active},
        {QStringLiteral("requireOrderNumber"), m_requireOrderNumber},
        {QStringLiteral("users"), m_usersModel->checkedValuesAsJson(QStringLiteral("id"))},
        {QStringLiteral("moveStatuses"), statuses},
    };
    writeFields(body);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &CodeEditModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(m_collection, body);
    else
        request->put(QStringLiteral("%1/%2").arg(m_collection, DB::ForeignKey::pathSegment(itemId())), body);
}

#include "moc_codeeditmodel.cpp"
