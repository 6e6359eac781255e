#include "gui/models/customers/customercontactmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/carriers/carriercontactmodel.h"

CustomerContactModel::CustomerContactModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CustomerContactPage.qml"), parent)
{
}

void CustomerContactModel::setCustomerId(const QString &id)
{
    if (m_customerId.text() == id)
        return;
    m_customerId = id;
    emit dataChanged();
}

#define CONTACT_SETTER(Name, member, Type)                                                                             \
    void CustomerContactModel::set##Name(Type value)                                                                   \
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
CONTACT_SETTER(Comments, m_comments, const QString &)
CONTACT_SETTER(Billing, m_billing, bool)

#undef CONTACT_SETTER

QVariantMap CustomerContactModel::body() const
{
    QVariantMap body{
        {QStringLiteral("name"), m_name},
        {QStringLiteral("title"), m_title},
        {QStringLiteral("phone"), m_phone},
        {QStringLiteral("fax"), m_fax},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("billing"), m_billing},
        {QStringLiteral("customerId"), QVariant::fromValue(m_customerId)},
    };
    // A new record that already holds an id (a copy being saved) sends it.
    if (isNew() && DB::ForeignKey(itemId()).isValid())
        body.insert(QStringLiteral("id"), itemId());
    return body;
}

void CustomerContactModel::clearData()
{
    m_name.clear();
    m_title.clear();
    m_phone.clear();
    m_fax.clear();
    m_email.clear();
    m_comments.clear();
    m_billing = false;
    emit dataChanged();
}

QString CustomerContactModel::path(const char *action)
{
    const QString customer = DB::ForeignKey::pathSegment(m_customerId.text());
    const QString collection = QStringLiteral("customers/%1/contacts").arg(customer);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (customer.isEmpty() || (!isNew() && id.isEmpty())) {
        setErrorText(tr("The contact cannot be %1: its record id is not valid.").arg(tr(action)));
        return {};
    }
    return isNew() ? collection : collection + QLatin1Char('/') + id;
}

void CustomerContactModel::loadExisting()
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
        // A later load has replaced this one.
        if (serial != m_loadSerial)
            return;
        finishLoad(result, [this] {
            const QVariant customer = recordData.value(QStringLiteral("customerId"));
            const qulonglong number = customer.toULongLong();
            m_customerId = number == 0 ? QString() : QString::number(number);
            m_name = recordData.value(QStringLiteral("name")).toString();
            m_title = recordData.value(QStringLiteral("title")).toString();
            m_phone = recordData.value(QStringLiteral("phone")).toString();
            m_fax = recordData.value(QStringLiteral("fax")).toString();
            m_email = recordData.value(QStringLiteral("email")).toString();
            m_comments = recordData.value(QStringLiteral("comments")).toString();
            m_billing = recordData.value(QStringLiteral("billing")).toBool();
        });
    });
    request->get(target);
}

void CustomerContactModel::saveItem()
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

#include "moc_customercontactmodel.cpp"
