/*
 * Loads and saves a contact person that belongs to an owner record. One routine builds the path
 * for both directions and reports bad ids, and the reply to a save goes through a function that
 * works on any EditModel. Derived editors extend the virtual body() and readContact(), which the
 * load and save here call.
 */
#include "gui/models/edit/contacteditmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

void applySaveReply(EditModel &editor, const HttpResult &result,
                    const std::function<void(const QString &)> &setErrorText)
{
    // An existing record keeps its id whatever the reply holds.
    if (editor.isNew()) {
        const QString id = result.firstRow().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            editor.setItemId(id);
    }
    // The id and the error text are set before saved(), so its handlers already see both. A
    // success code with an error text still gives saved(false).
    setErrorText(result.errorString());
    emit editor.saved(result.isSuccess() && result.errorString().isEmpty());
}

ContactEditModel::ContactEditModel(const QString &viewSource, const QString &owner, const QString &ownerKey,
                                   QObject *parent)
    : EditModel(viewSource, parent)
    , m_owner(owner)
    , m_ownerKey(ownerKey)
{
}

void ContactEditModel::setOwnerId(const QString &id)
{
    if (m_ownerId.text() == id)
        return;
    m_ownerId = id;
    emit dataChanged();
}

void ContactEditModel::setName(const QString &value) { assignField(m_name, value); }
void ContactEditModel::setTitle(const QString &value) { assignField(m_title, value); }
void ContactEditModel::setPhone(const QString &value) { assignField(m_phone, value); }
void ContactEditModel::setFax(const QString &value) { assignField(m_fax, value); }
void ContactEditModel::setEmail(const QString &value) { assignField(m_email, value); }
void ContactEditModel::setComments(const QString &value) { assignField(m_comments, value); }

QVariantMap ContactEditModel::body() const
{
    return {
        {QStringLiteral("name"), m_name},
        {QStringLiteral("title"), m_title},
        {QStringLiteral("phone"), m_phone},
        {QStringLiteral("fax"), m_fax},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("comments"), m_comments},
        {m_ownerKey, QVariant::fromValue(m_ownerId)},
    };
}

// Emits nothing, so the caller has to signal dataChanged() itself.
void ContactEditModel::clearPerson()
{
    m_name.clear();
    m_title.clear();
    m_phone.clear();
    m_fax.clear();
    m_email.clear();
    m_comments.clear();
}

void ContactEditModel::readContact()
{
    const auto text = [this](const char *key) { return recordData.value(QLatin1String(key)).toString(); };
    m_name = text("name");
    m_title = text("title");
    m_phone = text("phone");
    m_fax = text("fax");
    m_email = text("email");
    m_comments = text("comments");
}

// Owner "carriers" with id 7 gives "carriers/7/contacts" for a new contact and
// "carriers/7/contacts/3" for contact 3. A new contact needs only a valid owner id.
QString ContactEditModel::path(const char *action)
{
    const QString owner = DB::ForeignKey::pathSegment(m_ownerId.text());
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (owner.isEmpty() || (!isNew() && id.isEmpty())) {
        // The action word is marked with QT_TR_NOOP by the callers, which lets tr() find its
        // translation here at run time.
        setErrorText(tr("The contact cannot be %1: its record id is not valid.").arg(tr(action)));
        return {};
    }
    const QString collection = QStringLiteral("%1/%2/contacts").arg(m_owner, owner);
    return isNew() ? collection : collection + QLatin1Char('/') + id;
}

void ContactEditModel::loadExisting()
{
    requestRecord({.path = path(QT_TR_NOOP("read")), .read = [this] { readContact(); }});
}

void ContactEditModel::saveItem()
{
    const QString target = path(QT_TR_NOOP("saved"));
    // No request is sent, so saved(false) has to be emitted here for the save to end; path() has
    // already set the error text.
    if (target.isEmpty()) {
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // With the editor as context object, Qt drops the connection when the editor is destroyed, so
    // a late reply cannot reach a dead object.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        applySaveReply(*this, result, [this](const QString &text) { setErrorText(text); });
    });
    if (isNew())
        request->post(target, body());
    else
        request->put(target, body());
}

#include "moc_contacteditmodel.cpp"
