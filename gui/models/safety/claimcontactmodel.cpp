#include "gui/models/safety/claimcontactmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/carriers/carriercontactmodel.h"

ClaimContactModel::ClaimContactModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ClaimContactPage.qml"), parent)
{
}

void ClaimContactModel::setClaimId(const QString &id)
{
    if (m_claimId.text() == id)
        return;
    m_claimId = id;
    emit dataChanged();
}

void ClaimContactModel::setName(const QString &value) { assignField(m_name, value); }
void ClaimContactModel::setTitle(const QString &value) { assignField(m_title, value); }
void ClaimContactModel::setPhone(const QString &value) { assignField(m_phone, value); }
void ClaimContactModel::setFax(const QString &value) { assignField(m_fax, value); }
void ClaimContactModel::setEmail(const QString &value) { assignField(m_email, value); }
void ClaimContactModel::setComments(const QString &value) { assignField(m_comments, value); }

QVariantMap ClaimContactModel::body() const
{
    return {
        {QStringLiteral("name"), m_name},
        {QStringLiteral("title"), m_title},
        {QStringLiteral("phone"), m_phone},
        {QStringLiteral("fax"), m_fax},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("claimId"), QVariant::fromValue(m_claimId)},
    };
}

void ClaimContactModel::loadNew()
{
    // The claim stays: a new contact is added to the same claim.
    m_name.clear();
    m_title.clear();
    m_phone.clear();
    m_fax.clear();
    m_email.clear();
    m_comments.clear();
    emit dataChanged();
    emit loaded(false);
}

QString ClaimContactModel::path(const char *action)
{
    const QString claim = DB::ForeignKey::pathSegment(m_claimId.text());
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (claim.isEmpty() || (!isNew() && id.isEmpty())) {
        setErrorText(tr("The contact cannot be %1: its record id is not valid.").arg(tr(action)));
        return {};
    }
    const QString collection = QStringLiteral("claims/%1/contacts").arg(claim);
    return isNew() ? collection : collection + QLatin1Char('/') + id;
}

void ClaimContactModel::loadExisting()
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
            const auto text = [this](const char *key) { return recordData.value(QLatin1String(key)).toString(); };
            m_name = text("name");
            m_title = text("title");
            m_phone = text("phone");
            m_fax = text("fax");
            m_email = text("email");
            m_comments = text("comments");
        });
    });
    request->get(target);
}

void ClaimContactModel::saveItem()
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

#include "moc_claimcontactmodel.cpp"
