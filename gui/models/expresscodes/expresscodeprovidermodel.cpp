/*
 * Loads, edits and saves one provider account against the "express-code-providers" path. Both a
 * load and the reply to a create pass their row through loadFromMap(), and saveItem() builds the
 * request body from the same members. A type that names no enumerator is kept in its raw form
 * beside m_type, so a save that leaves the type alone sends back what was read. A typed password
 * lives in m_password only until a save succeeds or a row is read.
 */
#include "gui/models/expresscodes/expresscodeprovidermodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

ExpressCodeProviderModel::ExpressCodeProviderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ExpressCodeProvidersPage.qml"), parent)
    , m_typeModel(new ComboBoxListModel(this))
{
    for (const Type type : {None, EFS, Relay})
        m_typeModel->addItem(expressCodeProviderText(type), int(type));
}

QString ExpressCodeProviderModel::expressCodeProviderText(int type)
{
    switch (type) {
    case None: return QStringLiteral(" ");
    case EFS: return tr("EFS Express Codes");
    case Relay: return tr("Relay Lumper Codes");
    default: return QString();
    }
}

void ExpressCodeProviderModel::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    // A chosen type replaces the unrecognised one, so the raw value is dropped and typeValue()
    // cannot return it later.
    m_storedType.clear();
    emit dataChanged();
}

void ExpressCodeProviderModel::clearData()
{
    // The page sees the cleared values with the next signal.
    m_type = None;
    m_storedType.clear();
    m_companyId = DB::ForeignKey();
    m_name.clear();
    m_login.clear();
    m_password.clear();
    m_passwordStored = false;
    m_active = true;
    m_sandbox = false;
    m_notesRequired = false;
}

void ExpressCodeProviderModel::loadExisting()
{
    // An empty row counts as not found, so that a save cannot blank the account.
    requestRecord({.path = recordPath(QStringLiteral("express-code-providers")),
                   .invalidText = tr("The express code provider has no valid id."),
                   .read = [this] { loadFromMap(recordData); }});
}

void ExpressCodeProviderModel::loadFromMap(const QVariantMap &row)
{
    // The reply to a create carries the new record's id; a record that already has one keeps it.
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_active = row.value(QStringLiteral("active")).toBool();
    m_sandbox = row.value(QStringLiteral("sandbox")).toBool();
    m_notesRequired = row.value(QStringLiteral("notesRequired")).toBool();
    m_name = row.value(QStringLiteral("name")).toString();
    m_login = row.value(QStringLiteral("login")).toString();
    // Whatever the reply holds, the field shows only what the user types.
    m_password.clear();
    m_passwordStored = row.value(QStringLiteral("hasPassword")).toBool();
    // A missing or non-numeric companyId converts to 0.
    m_companyId = DB::ForeignKey(QString::number(row.value(QStringLiteral("companyId")).toULongLong()));
    const QVariant type = row.value(QStringLiteral("type"));
    // Only a text is matched against the enumerator names. A row with the number 1 gives -1, not
    // EFS, and that number is kept in m_storedType.
    const int value =
        type.typeId() == QMetaType::QString ? CellTextRegistry::exactKeyValue<Type>(type.toString()) : -1;
    m_type = Type(value);
    m_storedType = value < 0 ? type : QVariant();
    emit dataChanged();
}

// The server takes the type by name: 2 is sent as "Relay". Without a matching name the raw value
// goes back unchanged, or an empty text if none was kept.
QVariant ExpressCodeProviderModel::typeValue() const
{
    const char *key = QMetaEnum::fromType<Type>().valueToKey(m_type);
    if (key)
        return QString::fromLatin1(key);
    return m_storedType.isValid() ? m_storedType : QVariant(QString());
}

void ExpressCodeProviderModel::saveItem()
{
    QString path = QStringLiteral("express-code-providers");
    if (!isNew()) {
        const QString segment = DB::ForeignKey::pathSegment(itemId());
        // Stops before any request is made, yet still emits saved(false) so that a waiting page
        // gets its outcome.
        if (segment.isEmpty()) {
            setErrorText(tr("The express code provider has no valid id."));
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    HttpParams body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("sandbox"), m_sandbox},
        {QStringLiteral("notesRequired"), m_notesRequired},
        {QStringLiteral("type"), typeValue()},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("login"), m_login},
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
    };
    // Without a typed secret the stored one stays as it is.
    if (!m_password.isEmpty())
        body.insert(QStringLiteral("password"), m_password);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Fixed before sending, because the handler runs later, when the record may already have an
    // id.
    const bool created = isNew();
    connect(request, &HttpRequest::finished, this, [this, created](const HttpResult &result) {
        const bool success = result.isSuccess() && result.errorString().isEmpty();
        if (success) {
            const QVariantMap row = result.firstRow();
            // Reading the row also clears the typed password and takes "hasPassword" from the
            // server. An update, or a create answered without a row, takes the other branch and
            // keeps the fields as edited.
            if (created && isNew() && !row.isEmpty())
                loadFromMap(row);
            else if (!m_password.isEmpty()) {
                // Stored now: the typed text is not kept beyond the save.
                m_password.clear();
                m_passwordStored = true;
                emit dataChanged();
            }
        }
        // Set before saved() so that its receivers can read the matching text; a success with no
        // error text clears an earlier message.
        setErrorText(result.errorString());
        emit saved(success);
    }, Qt::QueuedConnection);
    if (created)
        request->post(path, body);
    else
        request->put(path, body);
}

#include "moc_expresscodeprovidermodel.cpp"
