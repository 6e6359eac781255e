#include "gui/models/tenders/edipartnershipmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

namespace {

const QString kPartnerships = QStringLiteral("edi-partnerships");

} // namespace

EdiPartnershipModel::EdiPartnershipModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/EdiPartnershipPage.qml"), parent)
    , m_updateIntervalModel(new ComboBoxListModel(this))
{
    for (const UpdateInterval interval :
         {None, FifteenMinutes, ThirtyMinutes, OneHour, TwoHours, ThreeHours, FourHours, OneDay})
        m_updateIntervalModel->addItem(updateIntervalText(interval), int(interval));
}

QAbstractListModel *EdiPartnershipModel::updateIntervalModel() const
{
    return m_updateIntervalModel;
}

QString EdiPartnershipModel::updateIntervalText(int minutes)
{
    switch (minutes) {
    case None: return tr("None");
    case FifteenMinutes: return tr("15 minutes");
    case ThirtyMinutes: return tr("30 minutes");
    case OneHour: return tr("1 hour");
    case TwoHours: return tr("2 hours");
    case ThreeHours: return tr("3 hours");
    case FourHours: return tr("4 hours");
    case OneDay: return tr("24 hours");
    default: return QString();
    }
}

void EdiPartnershipModel::clearData()
{
    m_sendUpdatesOnDispatch = false;
    m_providerId = DB::ForeignKey();
    m_customerId = DB::ForeignKey();
    m_partnershipId.clear();
    m_updateInterval = FifteenMinutes;
    emit dataChanged();
}

void EdiPartnershipModel::loadExisting()
{
    requestRecord({.path = recordPath(kPartnerships),
                   .invalidText = tr("The EDI partnership has no valid id."),
                   .read = [this] { loadFromMap(recordData); }});
}

void EdiPartnershipModel::loadFromMap(const QVariantMap &row)
{
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_providerId = DB::ForeignKey(row.value(QStringLiteral("providerId")).toString());
    m_customerId = DB::ForeignKey(row.value(QStringLiteral("customerId")).toString());
    m_partnershipId = row.value(QStringLiteral("partnershipId")).toString();
    // Only a name is an interval: a number of minutes or an unknown name is none.
    const QVariant interval = row.value(QStringLiteral("updateInterval"));
    m_updateInterval = UpdateInterval(interval.typeId() == QMetaType::QString
                                          ? CellTextRegistry::exactKeyValue<UpdateInterval>(interval.toString())
                                          : -1);
    m_sendUpdatesOnDispatch = row.value(QStringLiteral("sendUpdatesOnDispatch")).toBool();
    emit dataChanged();
}

void EdiPartnershipModel::saveItem()
{
    const QString path = savePath(kPartnerships);
    if (path.isEmpty())
        return;
    const char *interval = QMetaEnum::fromType<UpdateInterval>().valueToKey(m_updateInterval);
    const HttpParams body{
        {QStringLiteral("providerId"), QVariant::fromValue(m_providerId)},
        {QStringLiteral("customerId"), QVariant::fromValue(m_customerId)},
        {QStringLiteral("partnershipId"), m_partnershipId},
        {QStringLiteral("updateInterval"), interval ? QString::fromLatin1(interval) : QString()},
        {QStringLiteral("sendUpdatesOnDispatch"), m_sendUpdatesOnDispatch},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const bool created = isNew();
    connect(request, &HttpRequest::finished, this,
            [this, created](const HttpResult &result) { saveReply(result, created); }, Qt::QueuedConnection);
    if (created)
        request->post(path, body);
    else
        request->put(path, body);
}

void EdiPartnershipModel::saveReply(const HttpResult &result, bool created)
{
    const bool success = result.isSuccess() && result.errorString().isEmpty();
    if (success && created && isNew()) {
        const QVariantMap row = result.firstRow();
        if (!row.isEmpty())
            loadFromMap(row);
    }
    setErrorText(result.errorString());
    emit saved(success);
}

#include "moc_edipartnershipmodel.cpp"
