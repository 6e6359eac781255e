/*
 * Holds the fields of a business record and moves them between the loaded recordData and the body
 * of a save request. The constructor's arguments supply the collection path, the files table and
 * the error texts, so the same code can serve different collections. Loading goes through
 * requestRecord() to readRecord() and readKinds(); saving checks the tax ID and then posts a new
 * record or puts an existing one. A files list is kept beside the fields, bound to the item's id
 * and given its total from the counters.
 */
#include "gui/models/vendors/businesseditmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"

#include <QRegularExpression>

BusinessEditModel::BusinessEditModel(const QString &viewSource, const QString &collection, const QString &filesTable,
                                     const QString &readError, const QString &saveError, QObject *parent)
    : EditModel(viewSource, parent)
    , m_collection(collection)
    , m_readError(readError)
    , m_saveError(saveError)
    , m_filesModel(new FilesListHttpModel(filesTable, this))
{
}

TableModel *BusinessEditModel::filesModel() const
{
    return m_filesModel;
}

// A field added here also needs its line in readRecord() and in body(), or it will not be loaded
// or not be sent.
void BusinessEditModel::setFirstName(const QString &value) { assignField(m_firstName, value); }
void BusinessEditModel::setLastName(const QString &value) { assignField(m_lastName, value); }
void BusinessEditModel::setAccountNumber(const QString &value) { assignField(m_accountNumber, value); }
void BusinessEditModel::setAddress(const QString &value) { assignField(m_address, value); }
void BusinessEditModel::setBankName(const QString &value) { assignField(m_bankName, value); }
void BusinessEditModel::setBankNumber(const QString &value) { assignField(m_bankNumber, value); }
void BusinessEditModel::setOriginatorIdentifier(const QString &value) { assignField(m_originatorIdentifier, value); }
void BusinessEditModel::setCity(const QString &value) { assignField(m_city, value); }
void BusinessEditModel::setComments(const QString &value) { assignField(m_comments, value); }
void BusinessEditModel::setEmail(const QString &value) { assignField(m_email, value); }
void BusinessEditModel::setName(const QString &value) { assignField(m_name, value); }
void BusinessEditModel::setPhoneNumber(const QString &value) { assignField(m_phoneNumber, value); }
void BusinessEditModel::setRouting(const QString &value) { assignField(m_routing, value); }
void BusinessEditModel::setState(const QString &value) { assignField(m_state, value); }
void BusinessEditModel::setTaxID(const QString &value) { assignField(m_taxID, value); }
void BusinessEditModel::setCountry(const QString &value) { assignField(m_country, value); }
void BusinessEditModel::setFaxNumber(const QString &value) { assignField(m_faxNumber, value); }
void BusinessEditModel::setMcNumber(const QString &value) { assignField(m_mcNumber, value); }
void BusinessEditModel::setUsdot(const QString &value) { assignField(m_usdot, value); }
void BusinessEditModel::setActive(bool active) { assignField(m_active, active); }

void BusinessEditModel::setZip(const QString &value)
{
    // The zip has a signal of its own, so it does not use assignField(). The comparison keeps an
    // editor bound both ways from triggering itself again.
    if (m_zip == value)
        return;
    m_zip = value;
    emit zipChanged();
}

// The whole text must match: 12-3456789 and 123-45-6789 pass, while 123456789, an empty text and a
// number with spaces around it do not. The pattern is static, so it is built once.
bool BusinessEditModel::isValidTaxId(const QString &taxId)
{
    // [0-9], not \d: the pattern matches Unicode digits.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2}-[0-9]{7}|[0-9]{3}-[0-9]{2}-[0-9]{4}")));
    return pattern.match(taxId).hasMatch();
}

QString BusinessEditModel::taxIdFormatMessage()
{
    return QStringLiteral("Tax ID should be in one of the following formats: XX-XXXXXXX or XXX-XX-XXXX");
}

QString BusinessEditModel::recordText(const char *key) const
{
    // A key the record lacks gives an invalid QVariant, which counts as null, so absent and null
    // values both become an empty string.
    const QVariant value = recordData.value(QLatin1String(key));
    return value.isNull() ? QString() : value.toString();
}

QVariant BusinessEditModel::keyOrLoaded(const QMetaEnum &meta, int value, const QString &key) const
{
    // A value with an enumerator is sent by its name. Otherwise the loaded value is passed back
    // unchanged, so a kind this enumeration does not know survives a save; with nothing loaded the
    // result is an empty string, not a null.
    if (const char *name = meta.valueToKey(value))
        return QString::fromLatin1(name);
    const QVariant loaded = recordData.value(key);
    return loaded.isValid() && !loaded.isNull() ? loaded : QVariant(QString());
}

void BusinessEditModel::readRecord()
{
    // The members are assigned directly, not through the setters, so no change is reported field
    // by field while the record is half read. The zip's signal is emitted once at the end, even if
    // the zip is the same as before.
    m_firstName = recordText("firstName");
    m_lastName = recordText("lastName");
    m_accountNumber = recordText("accountNumber");
    m_address = recordText("address");
    m_bankName = recordText("bankName");
    m_bankNumber = recordText("bankNumber");
    m_originatorIdentifier = recordText("originatorIdentifier");
    m_city = recordText("city");
    m_comments = recordText("comments");
    m_email = recordText("email");
    m_name = recordText("name");
    m_phoneNumber = recordText("phoneNumber");
    m_routing = recordText("routing");
    m_state = recordText("state");
    m_taxID = recordText("taxId");
    m_zip = recordText("zip");
    m_country = recordText("country");
    m_faxNumber = recordText("faxNumber");
    m_mcNumber = recordText("mcNumber");
    m_usdot = recordText("usdot");
    // A missing or null value reads as false, so such a record loads as inactive.
    m_active = recordData.value(QStringLiteral("active")).toBool();
    emit zipChanged();
}

QVariantMap BusinessEditModel::body() const
{
    // The keys must stay the same as those in readRecord(), including taxId, which differs in case
    // from the member's name. Every field is sent, empty ones too, so a cleared field reaches the
    // server as an empty string.
    return {
        {QStringLiteral("firstName"), m_firstName},
        {QStringLiteral("lastName"), m_lastName},
        {QStringLiteral("accountNumber"), m_accountNumber},
        {QStringLiteral("address"), m_address},
        {QStringLiteral("bankName"), m_bankName},
        {QStringLiteral("bankNumber"), m_bankNumber},
        {QStringLiteral("originatorIdentifier"), m_originatorIdentifier},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("phoneNumber"), m_phoneNumber},
        {QStringLiteral("routing"), m_routing},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("taxId"), m_taxID},
        {QStringLiteral("zip"), m_zip},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("faxNumber"), m_faxNumber},
        {QStringLiteral("mcNumber"), m_mcNumber},
        {QStringLiteral("usdot"), m_usdot},
        {QStringLiteral("active"), m_active},
    };
}

void BusinessEditModel::loadExisting()
{
    // The initializers have to keep the order in which the struct declares its members. Both
    // callbacks capture this, so they may run only while the model exists.
    requestRecord({.path = recordPath(m_collection),
                   .invalidText = m_readError,
                   .read = [this] { readRecord(); },
                   .readAfter = [this] { readKinds(); }});
}

void BusinessEditModel::saveItem()
{
    // Checked before any request is made. The error text is set before saved(false) is emitted, so
    // a handler of that signal can already read it.
    if (!isValidTaxId(m_taxID)) {
        setErrorText(taxIdFormatMessage());
        emit saved(false);
        return;
    }
    const QString path = recordPath(m_collection);
    // An existing record cannot be put without a path. A new one is posted to the collection
    // itself, so an empty path does not matter there.
    if (!isNew() && path.isEmpty()) {
        setErrorText(m_saveError);
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    // The request is left to delete itself, so the pointer must not be kept or used after this
    // method.
    request->setAutoDelete(true);
    // Connected before the request is sent, so its end cannot be missed. The queued connection
    // runs the slot later from this object's event loop, never from inside saveItem().
    connect(request, &HttpRequest::finished, this, &BusinessEditModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(m_collection, body());
    else
        request->put(path, body());
}

void BusinessEditModel::updateChildModels()
{
    // The binding depends on itemId(), so it has to be made again when the model turns to another
    // item. A further child list would be added to this array.
    const ChildLists::List files[] = {{m_filesModel}};
    ChildLists::bind(m_collection, itemId(), files, ChildLists::Unnamed::Keep);
}

void BusinessEditModel::loadCounters()
{
    requestCounters(m_collection, [this](const QVariantMap &counts) {
        // A reply without a files entry gives 0, since toInt() on an invalid QVariant returns 0.
        m_filesModel->setTotalCount(counts.value(QStringLiteral("files")).toInt());
    });
}

#include "moc_businesseditmodel.cpp"
