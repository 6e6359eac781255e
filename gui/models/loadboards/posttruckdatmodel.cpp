#include "gui/models/loadboards/posttruckdatmodel.h"

#include "core/app/constants.h"
#include "core/network/httprequest.h"
#include "gui/models/loadboards/loadboardequipmenttypelistmodel.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/zipsuggestionlistmodel.h"

#include <QJsonArray>
#include <QMetaEnum>

#include <cmath>

namespace {

const QString kProvider = QStringLiteral("dat");

template<typename E>
QString keyOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// The date part of an ISO date or date-time text; invalid when unreadable.
QDate isoDate(const QJsonValue &value)
{
    const QString text = value.toString();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return text.size() == 10 || QDateTime::fromString(text, Qt::ISODateWithMs).isValid() ? date : QDate();
}

// A number read as an integer; fallback when it is missing, zero or negative.
int positiveOr(const QJsonValue &value, int fallback)
{
    const int number = value.toVariant().toInt();
    return number > 0 ? number : fallback;
}

} // namespace

PostTruckDATModel::PostTruckDATModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/PostTruckDatPage.qml"), parent)
    , m_originSuggestions(new ZipSuggestionListModel(this))
    , m_destinationSuggestions(new ZipSuggestionListModel(this))
    , m_equipmentTypes(new LoadBoardEquipmentTypeListModel(this))
    , m_contacts(new ComboBoxListModel(this))
    , m_states(new MultiComboBoxModel(this))
{
    m_contacts->addItem(tr("Phone"), Phone);
    m_contacts->addItem(tr("Alternate phone/Cell"), Cell);
    m_contacts->addItem(tr("Email"), Email);

    const QMap<QString, QString> states = usStates();
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        m_states->addItemWithShortName(QStringLiteral("%1 - %2").arg(it.key(), it.value()), it.key(), it.key(), false);
    connect(m_states, &MultiComboBoxModel::displayTextChanged, this, &PostTruckDATModel::onStatesChanged);
}

QAbstractListModel *PostTruckDATModel::equipmentTypeModel() const
{
    return m_equipmentTypes;
}

void PostTruckDATModel::setMinRpM(double value)
{
    if (m_minRpM == value)
        return;
    m_minRpM = value;
    emit dataChanged();
}

void PostTruckDATModel::setProcessing(bool on)
{
    if (m_processing == on)
        return;
    m_processing = on;
    emit processingChanged();
}

bool PostTruckDATModel::destinationEditable() const
{
    return checkedStates().size() < 2;
}

QStringList PostTruckDATModel::checkedStates() const
{
    QStringList codes;
    for (const QVariant &value : m_states->checkedValues())
        codes.append(value.toString());
    return codes;
}

void PostTruckDATModel::onStatesChanged()
{
    if (checkedStates().size() >= 2) {
        m_destination.clear();
        m_destinationState.clear();
        m_destinationZip.clear();
        m_destinationCity.clear();
        emit dataChanged();
    }
    emit destinationEditableChanged();
}

// Request bodies

QJsonObject PostTruckDATModel::postingKeyBody() const
{
    return {{QStringLiteral("companyId"), m_companyId.toJsonValue()},
            {QStringLiteral("truckId"), m_truckId.toJsonValue()},
            {QStringLiteral("ids"), QJsonObject{{QStringLiteral("postingId"), m_postingId},
                                                {QStringLiteral("provider"), kProvider}}}};
}

QJsonObject PostTruckDATModel::truckData() const
{
    QJsonObject data{{QStringLiteral("ltl"), m_ltl},
                     {QStringLiteral("length"), m_length},
                     {QStringLiteral("weight"), m_weight},
                     {QStringLiteral("comments"), m_comments},
                     {QStringLiteral("minRatePerMile"), std::isfinite(m_minRpM) ? m_minRpM : 0.0},
                     {QStringLiteral("contactType"), keyOf(m_contactVia)}};
    QJsonObject exposure;
    if (m_availableFrom.isValid())
        exposure.insert(QStringLiteral("earliestAvailability"), m_availableFrom.toString(QStringLiteral("yyyy-MM-dd")));
    if (m_availableTo.isValid())
        exposure.insert(QStringLiteral("latestAvailability"), m_availableTo.toString(QStringLiteral("yyyy-MM-dd")));
    if (!exposure.isEmpty())
        data.insert(QStringLiteral("exposure"), exposure);
    return data;
}

QJsonObject PostTruckDATModel::destinationBody() const
{
    const QStringList states = checkedStates();
    if (!m_destinationCity.isEmpty() && !m_destinationZip.isEmpty()) {
        // With no state ticked (a pick outside the list), the place's own state is sent.
        const QString state = states.isEmpty() ? m_destinationState : states.first();
        return {{QStringLiteral("type"), keyOf(Place)},
                {QStringLiteral("placeInfo"), QJsonObject{{QStringLiteral("city"), m_destinationCity},
                                                          {QStringLiteral("state"), state},
                                                          {QStringLiteral("zip"), m_destinationZip}}}};
    }
    if (m_destinationCity.isEmpty() && !states.isEmpty()) {
        return {{QStringLiteral("type"), keyOf(Area)},
                {QStringLiteral("areaInfo"), QJsonObject{{QStringLiteral("states"), QJsonArray::fromStringList(states)}}}};
    }
    return {{QStringLiteral("type"), keyOf(Open)}};
}

QJsonObject PostTruckDATModel::postBody() const
{
    QJsonObject body = truckData();
    body.insert(QStringLiteral("companyId"), m_companyId.toJsonValue());
    body.insert(QStringLiteral("truckId"), m_truckId.toJsonValue());
    if (!m_equipmentType.isEmpty())
        body.insert(QStringLiteral("equipmentType"), m_equipmentType);
    if (!m_referenceId.isEmpty())
        body.insert(QStringLiteral("referenceId"), m_referenceId);
    body.insert(QStringLiteral("origin"), QJsonObject{{QStringLiteral("city"), m_originCity},
                                                      {QStringLiteral("state"), m_originState},
                                                      {QStringLiteral("zip"), m_originZip}});
    if (!m_destinationZip.isEmpty() || !m_destination.isEmpty() || !m_destinationCity.isEmpty()
        || !checkedStates().isEmpty())
        body.insert(QStringLiteral("destination"), destinationBody());
    return body;
}

QJsonObject PostTruckDATModel::updateBody() const
{
    QJsonObject data = truckData();
    data.insert(QStringLiteral("isExposed"), m_isExposed);
    return {{QStringLiteral("companyId"), m_companyId.toJsonValue()},
            {QStringLiteral("updatingTruck"), QJsonObject{{QStringLiteral("postingId"), m_postingId},
                                                          {QStringLiteral("provider"), kProvider},
                                                          {QStringLiteral("updatingTruckData"), data}}}};
}

// Life cycle

void PostTruckDATModel::prepareAndLoad(const QString &truckId, const QString &companyId, const QString &postingId)
{
    prepare(truckId, companyId, postingId);
}

void PostTruckDATModel::prepareAndLoad(const QString &truckId, const QString &companyId)
{
    prepare(truckId, companyId, QString());
}

void PostTruckDATModel::prepareAndLoad(uint truckId, const QString &companyId, const QString &postingId)
{
    prepare(QString::number(truckId), companyId, postingId);
}

void PostTruckDATModel::prepareAndLoad(uint truckId, const QString &companyId)
{
    prepare(QString::number(truckId), companyId, QString());
}

void PostTruckDATModel::prepare(const QString &truckId, const QString &companyId, const QString &postingId)
{
    clearData();
    setProcessing(true);
    m_truckId = truckId;
    m_companyId = companyId;
    m_postingId = postingId;
    if (m_postingId.isEmpty()) {
        loadNew();
        return;
    }
    setLoading(true);
    send(QStringLiteral("load-boards/truck/get"), postingKeyBody(), &PostTruckDATModel::onPostedTruckLoaded);
}

void PostTruckDATModel::clearData()
{
    for (QString *text : {&m_equipmentType, &m_origin, &m_originZip, &m_originCity, &m_originState, &m_destination,
                          &m_destinationZip, &m_destinationCity, &m_destinationState, &m_comments, &m_referenceId})
        text->clear();
    m_states->uncheckAll();
    m_availableFrom = QDate();
    m_availableTo = QDate();
    m_postDate = QDateTime();
    m_updateDate = QDateTime();
    m_length = 1;
    m_weight = 1;
    m_minRpM = 0;
    m_ltl = false;
    m_isCommentMandatory = false;
    m_contactVia = Phone;
    emit dataChanged();
}

void PostTruckDATModel::loadNew()
{
    m_availableFrom = QDate::currentDate();
    m_availableTo = m_availableFrom;
    setProcessing(true);
    // A truck that is not saved yet has no defaults to ask for.
    const QString segment = DB::ForeignKey::pathSegment(m_truckId.text());
    if (segment.isEmpty()) {
        emit dataChanged();
        setProcessing(false);
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &PostTruckDATModel::applyPostingInfo, Qt::QueuedConnection);
    request->get(QStringLiteral("trucks/%1/posting-info").arg(segment));
}

void PostTruckDATModel::saveItem()
{
    setErrorText(QString());
    setProcessing(true);
    if (m_postingId.isEmpty())
        send(QStringLiteral("load-boards/truck/post"), postBody(), &PostTruckDATModel::applyPostResult);
    else
        send(QStringLiteral("load-boards/truck/update"), updateBody(), &PostTruckDATModel::onUpdated);
}

void PostTruckDATModel::refresh()
{
    setLoading(true);
    setProcessing(true);
    send(QStringLiteral("load-boards/truck/refresh"), postingKeyBody(), &PostTruckDATModel::onPostedTruckLoaded);
}

void PostTruckDATModel::loadTruck()
{
    setLoading(true);
    setProcessing(true);
    send(QStringLiteral("load-boards/truck/get"), postingKeyBody(), &PostTruckDATModel::onPostedTruckLoaded);
}

void PostTruckDATModel::deleteTruck()
{
    setLoading(true);
    send(QStringLiteral("load-boards/truck/delete"), postingKeyBody(), &PostTruckDATModel::applyDeleteResult);
}

void PostTruckDATModel::send(const QString &path, const QJsonObject &body,
                             void (PostTruckDATModel::*handler)(const HttpResult &))
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, handler, Qt::QueuedConnection);
    request->post(path, HttpParams(body.toVariantMap()));
}

// Replies

void PostTruckDATModel::applyPostingInfo(const HttpResult &result)
{
    const QJsonObject info = result.json.object();
    if (result.isSuccess() && !info.isEmpty()) {
        const QString equipment = info.value(QLatin1String("equipmentType")).toString();
        m_equipmentType = m_equipmentTypes->containsId(equipment) ? equipment : QString();
        m_length = positiveOr(info.value(QLatin1String("length")), 1);
        m_weight = positiveOr(info.value(QLatin1String("weight")), 1);
        m_referenceId = info.value(QLatin1String("referenceId")).toVariant().toString().left(8);
    }
    emit dataChanged();
    setProcessing(false);
    emit loaded(false);
}

bool PostTruckDATModel::applyPostedTruck(const HttpResult &result)
{
    bool clean = true;
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
    } else if (const QJsonObject reply = result.json.object(); !reply.isEmpty()) {
        const QJsonArray errors = reply.value(QLatin1String("errors")).toArray();
        if (!errors.isEmpty()) {
            clean = false;
            setErrorText(showProviderErrors(errors));
        } else {
            const QJsonObject first = reply.value(QLatin1String("postedTrucks")).toArray().first().toObject();
            if (!first.isEmpty())
                readPostedTruck(first.value(QLatin1String("postedTruckData")).toObject());
        }
    }
    setProcessing(false);
    return clean;
}

void PostTruckDATModel::readPostedTruck(const QJsonObject &data)
{
    const auto text = [&data](const char *key) { return data.value(QLatin1String(key)).toVariant().toString(); };
    m_equipmentType = text("equipmentType");
    m_minRpM = data.value(QLatin1String("minRatePerMile")).toDouble();
    m_length = data.value(QLatin1String("length")).toVariant().toInt();
    m_weight = data.value(QLatin1String("weight")).toVariant().toInt();
    m_comments = text("comments");
    bool known = false;
    const int contact = QMetaEnum::fromType<ContactType>().keyToValue(text("contactType").toLatin1(), &known);
    m_contactVia = known && !text("contactType").isEmpty() ? ContactType(contact) : ContactType(-1);
    const QJsonObject exposure = data.value(QLatin1String("exposure")).toObject();
    if (!exposure.isEmpty()) {
        m_availableFrom = isoDate(exposure.value(QLatin1String("earliestAvailability")));
        m_availableTo = isoDate(exposure.value(QLatin1String("latestAvailability")));
    }
    m_isCommentMandatory = !m_comments.isEmpty();
    m_isExposed = data.value(QLatin1String("isExposed")).toBool();

    const QJsonObject origin = data.value(QLatin1String("origin")).toObject();
    m_originCity = origin.value(QLatin1String("city")).toString();
    m_originState = origin.value(QLatin1String("state")).toString();
    m_originZip = origin.value(QLatin1String("zip")).toString();
    m_origin = m_originCity;

    const QJsonObject destination = data.value(QLatin1String("destination")).toObject();
    const QJsonObject place = destination.value(QLatin1String("placeInfo")).toObject();
    const QJsonObject area = destination.value(QLatin1String("areaInfo")).toObject();
    if (!place.isEmpty()) {
        m_destinationCity = place.value(QLatin1String("city")).toString();
        m_destinationState = place.value(QLatin1String("state")).toString();
        m_destinationZip = place.value(QLatin1String("zip")).toString();
        m_destination = m_destinationCity;
        m_states->setCheckedStringValues({m_destinationState});
    } else if (!area.isEmpty()) {
        m_states->setCheckedValues(area.value(QLatin1String("states")).toArray().toVariantList());
    }
    m_referenceId = text("referenceId");
    m_postDate = QDateTime::fromString(text("createdDate"), Qt::ISODateWithMs);
    m_updateDate = QDateTime::fromString(text("updatedDate"), Qt::ISODateWithMs);
    emit dataChanged();
}

void PostTruckDATModel::onPostedTruckLoaded(const HttpResult &result)
{
    applyPostedTruck(result);
    emit loaded(false);
}

void PostTruckDATModel::onUpdated(const HttpResult &result)
{
    // What the board refused is not saved: the page keeps the draft and shows the lines.
    const bool accepted = applyPostedTruck(result);
    emit saved(result.isSuccess() && accepted);
}

void PostTruckDATModel::applyPostResult(const HttpResult &result)
{
    bool posted = result.isSuccess();
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
    } else if (const QJsonObject reply = result.json.object(); !reply.isEmpty()) {
        const QJsonArray errors = reply.value(QLatin1String("errors")).toArray();
        const QString id =
            reply.value(QLatin1String("ids")).toArray().first().toObject().value(QLatin1String("postingId")).toVariant().toString();
        if (!id.isEmpty()) {
            // A posting the board took with remarks is saved; the remarks are shown.
            m_postingId = id;
            m_isCommentMandatory = !m_comments.isEmpty();
            emit postingIdChanged(m_postingId);
            emit dataChanged();
            if (!errors.isEmpty())
                showProviderErrors(errors);
        } else if (!errors.isEmpty()) {
            posted = false;
            setErrorText(showProviderErrors(errors));
        }
    }
    setProcessing(false);
    emit saved(posted);
}

void PostTruckDATModel::applyDeleteResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
    } else {
        const QJsonArray errors = result.json.object().value(QLatin1String("errors")).toArray();
        if (errors.isEmpty()) {
            m_postingId.clear();
            emit postingIdChanged(m_postingId);
            emit forceClose();
            EditModel::forceClose();
        } else {
            showProviderErrors(errors);
        }
    }
    emit loaded(false);
}

QString PostTruckDATModel::showProviderErrors(const QJsonArray &errors)
{
    const QString text = LoadBoardProviderModel::boardErrorsText(errors);
    if (!text.isEmpty())
        emit error(text, TextNormal);
    return text;
}

// Picks of origin and destination

void PostTruckDATModel::fillOriginInfo(int index)
{
    if (!m_originSuggestions->isResultRow(index))
        return;
    const ZipSuggestion row = m_originSuggestions->resultAt(index);
    m_originCity = row.city;
    m_originState = row.state;
    m_originZip = row.zip;
    m_origin = row.displayText();
    emit dataChanged();
}

void PostTruckDATModel::fillDestinationInfo(int index)
{
    if (!m_destinationSuggestions->isResultRow(index))
        return;
    const ZipSuggestion row = m_destinationSuggestions->resultAt(index);
    m_destinationCity = row.city;
    m_destinationState = row.state;
    m_destinationZip = row.zip;
    m_destination = row.displayText();
    m_states->setCheckedStringValues({row.state});
    emit dataChanged();
}

void PostTruckDATModel::clearOriginInfo()
{
    m_originCity.clear();
    m_originState.clear();
    m_originZip.clear();
    m_origin.clear();
    emit dataChanged();
}

void PostTruckDATModel::clearDestinationInfo()
{
    m_destinationCity.clear();
    m_destinationState.clear();
    m_destinationZip.clear();
    m_destination.clear();
    m_states->uncheckAll();
    emit dataChanged();
}

void PostTruckDATModel::updateDestination(const QString &city, const QString &state)
{
    if (m_destinationCity.isEmpty()) {
        m_destinationCity = city;
        m_destination = QStringLiteral("%1, %2").arg(city, state);
    }
    if (checkedStates().isEmpty()) {
        m_destinationState = state;
        m_states->setCheckedStringValues({state});
    }
    emit dataChanged();
}

#include "moc_posttruckdatmodel.cpp"
