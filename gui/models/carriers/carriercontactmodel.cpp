#include "gui/models/carriers/carriercontactmodel.h"

#include "core/network/httprequest.h"

void applySaveReply(EditModel &editor, const HttpResult &result,
                    const std::function<void(const QString &)> &setErrorText)
{
    if (editor.isNew()) {
        const QString id = result.firstRow().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            editor.setItemId(id);
    }
    setErrorText(result.errorString());
    emit editor.saved(result.isSuccess() && result.errorString().isEmpty());
}

CarrierContactModel::CarrierContactModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CarrierContactPage.qml"), parent)
{
}

void CarrierContactModel::setCarrierId(const QString &id)
{
    if (m_carrierId.text() == id)
        return;
    m_carrierId = id;
    emit dataChanged();
}

#define CONTACT_SETTER(Name, member, Type)                                                                             \
    void CarrierContactModel::set##Name(Type value)                                                                    \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit dataChanged();                                                                                            \
    }

CONTACT_SETTER(Name, m_name, const QString &)
CONTACT_SETTER(Title, m_title, const QString &)
CONTACT_SETTER(Phone, m_phone, const QString &)
CONTACT_SETTER(Fax, m_fax, const QString &)
CONTACT_SETTER(Email, m_email, const QString &)
CONTACT_SETTER(TollFreeNumber, m_tollFreeNumber, const QString &)
CONTACT_SETTER(AfterHoursNumber, m_afterHoursNumber, const QString &)
CONTACT_SETTER(Comments, m_comments, const QString &)
CONTACT_SETTER(Primary, m_primary, bool)

#undef CONTACT_SETTER

QVariantMap CarrierContactModel::body() const
{
    return {
        {QStringLiteral("name"), m_name},
        {QStringLiteral("isPrimary"), m_primary},
        {QStringLiteral("title"), m_title},
        {QStringLiteral("phone"), m_phone},
        {QStringLiteral("fax"), m_fax},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("tollFreeNumber"), m_tollFreeNumber},
        {QStringLiteral("afterHoursNumber"), m_afterHoursNumber},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("carrierId"), QVariant::fromValue(m_carrierId)},
    };
}

void CarrierContactModel::clearData()
{
    m_name.clear();
    m_title.clear();
    m_phone.clear();
    m_fax.clear();
    m_email.clear();
    m_tollFreeNumber.clear();
    m_afterHoursNumber.clear();
    m_comments.clear();
    m_primary = false;
    emit dataChanged();
}

QString CarrierContactModel::path(const char *action)
{
    const QString carrier = DB::ForeignKey::pathSegment(m_carrierId.text());
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (carrier.isEmpty() || (!isNew() && id.isEmpty())) {
        setErrorText(tr("The contact cannot be %1: its record id is not valid.").arg(tr(action)));
        return {};
    }
    const QString collection = QStringLiteral("carriers/%1/contacts").arg(carrier);
    return isNew() ? collection : collection + QLatin1Char('/') + id;
}

void CarrierContactModel::loadExisting()
{
    const quint64 serial = ++m_loadSerial;
    const QString target = path(QT_TR_NOOP("read"));
    if (target.isEmpty()) {
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        if (serial != m_loadSerial)
            return;
        // The carrier id stays the one the carrier page set.
        finishLoad(result, [this] {
            m_name = recordData.value(QStringLiteral("name")).toString();
            m_title = recordData.value(QStringLiteral("title")).toString();
            m_phone = recordData.value(QStringLiteral("phone")).toString();
            m_fax = recordData.value(QStringLiteral("fax")).toString();
            m_email = recordData.value(QStringLiteral("email")).toString();
            m_tollFreeNumber = recordData.value(QStringLiteral("tollFreeNumber")).toString();
            m_afterHoursNumber = recordData.value(QStringLiteral("afterHoursNumber")).toString();
            m_comments = recordData.value(QStringLiteral("comments")).toString();
            m_primary = recordData.value(QStringLiteral("isPrimary")).toBool();
        });
    });
    request->get(target);
}

void CarrierContactModel::saveItem()
{
    const QString target = path(QT_TR_NOOP("saved"));
    if (target.isEmpty()) {
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        applySaveReply(*this, result, [this](const QString &text) { setErrorText(text); });
    });
    if (isNew())
        request->post(target, body());
    else
        request->put(target, body());
}

#include "moc_carriercontactmodel.cpp"
