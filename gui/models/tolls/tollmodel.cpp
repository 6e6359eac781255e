#include "gui/models/tolls/tollmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/pickers/multicomboboxmodel.h"

#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

TollModel::TollModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TollPage.qml"), parent)
    , m_driverGroupsModel(new MultiComboBoxModel(this))
    , m_groupsLoader(new DriverGroupsLoader(m_driverGroupsModel, this))
{
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
}

TollModel::~TollModel() = default;

void TollModel::setDriverId(const QString &id)
{
    if (m_driverId.text() == id)
        return;
    m_driverId = DB::ForeignKey(id);
    emit driverIdChanged();
}

void TollModel::setAmount(double amount)
{
    if (m_amount == amount && !std::isnan(amount))
        return;
    m_amount = amount;
    emit dataChanged();
}

void TollModel::setPayToOwner(bool pay)
{
    if (m_payToOwner == pay)
        return;
    m_payToOwner = pay;
    emit payToOwnerChanged();
}

void TollModel::setPayToOwnerEnabled(bool enabled)
{
    if (m_payToOwnerEnabled == enabled)
        return;
    m_payToOwnerEnabled = enabled;
    emit payToOwnerEnabledChanged();
}

void TollModel::updateDriverRelatedFields(uint deductTolls, bool ownerChargeEnabled, const QString &driverGroupIds)
{
    m_driverGroupsModel->setCheckedStringValues(driverGroupIds.split(QLatin1Char(',')));
    const bool applies = m_driverId.isValid() && ownerChargeEnabled;
    setPayToOwner(applies && deductTolls == uint(DriverModel::Deduct::Owner));
    setPayToOwnerEnabled(applies && deductTolls != uint(DriverModel::Deduct::None));
}

void TollModel::loadNew()
{
    const quint64 serial = loadSerial();
    m_groupsLoader->load([this, serial] {
        if (serial == loadSerial())
            emit loaded(false);
    });
}

void TollModel::loadExisting()
{
    // A failed group list does not keep the record from being asked for.
    const quint64 serial = loadSerial();
    m_groupsLoader->load([this, serial] {
        if (serial == loadSerial())
            requestToll();
    });
}

void TollModel::requestToll()
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("driverGroups"), true}}, true);
    requestRecord({.path = recordPath(QStringLiteral("tolls")),
                   .invalidText = tr("The toll has no valid id."),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

void TollModel::readRecord()
{
    const QVariantMap &row = recordData;
    m_driverId = DB::ForeignKey(QString::number(row.value(QStringLiteral("driverId")).toULongLong()));
    m_truckId = DB::ForeignKey(QString::number(row.value(QStringLiteral("truckId")).toULongLong()));
    m_transactionDate = row.value(QStringLiteral("transactionDate")).toDateTime();
    m_postDate = row.value(QStringLiteral("postDate")).toDateTime();
    m_location = row.value(QStringLiteral("location")).toString();
    m_plaza = row.value(QStringLiteral("plaza")).toString();
    m_transponder = row.value(QStringLiteral("transponder")).toString();
    m_agency = row.value(QStringLiteral("facilityAgency")).toString();
    m_amount = row.value(QStringLiteral("amount")).toDouble();

    bool enabled = false;
    if (driverHasOwner(row)) {
        // A missing or unknown setting (-1) offers the choice as "Driver" would.
        const QByteArray key = row.value(QStringLiteral("driver.deductTolls")).toString().toLatin1();
        const int deduct = QMetaEnum::fromType<DriverModel::Deduct>().keyToValue(key.constData());
        enabled = deduct != int(DriverModel::Deduct::None);
    }
    setPayToOwnerEnabled(enabled);
    // The stored choice stands even where the rule would lock the check box.
    setPayToOwner(row.value(QStringLiteral("payToOwner")).toBool());
    const bool fromProvider = row.value(QStringLiteral("providerId")).toULongLong() != 0;
    if (m_providerIdEnabled != fromProvider) {
        m_providerIdEnabled = fromProvider;
        emit providerIdChanged();
    }
    if (m_driverGroupsModel->rowCount() > 0) {
        QVariantList ids;
        for (const QVariant &group : row.value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }
    emit driverIdChanged();
    // The load step emits dataChanged() next.
}

void TollModel::saveItem()
{
    QString path = QStringLiteral("tolls");
    if (!isNew()) {
        const QString segment = DB::ForeignKey::pathSegment(itemId());
        if (segment.isEmpty()) {
            setErrorText(tr("The toll has no valid id."));
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    HttpParams body{
        {QStringLiteral("driverId"), QVariant::fromValue(m_driverId)},
        {QStringLiteral("truckId"), QVariant::fromValue(m_truckId)},
        {QStringLiteral("location"), m_location},
        {QStringLiteral("plaza"), m_plaza},
        {QStringLiteral("transponder"), m_transponder},
        {QStringLiteral("facilityAgency"), m_agency},
        {QStringLiteral("amount"), m_amount},
        {QStringLiteral("payToOwner"), m_payToOwner},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    // A provider's toll never sends its dates.
    if (!m_providerIdEnabled) {
        body.insert(QStringLiteral("postDate"), m_postDate);
        body.insert(QStringLiteral("transactionDate"), m_transactionDate);
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &TollModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(path, body);
    else
        request->put(path, body);
}

#include "moc_tollmodel.cpp"
