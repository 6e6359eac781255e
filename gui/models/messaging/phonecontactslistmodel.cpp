#include "gui/models/messaging/phonecontactslistmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/validators/libphonenumberwebkitwrapper.h"
#include "gui/models/messaging/contactlistfile.h"
#include "gui/models/messaging/smsoperationshandler.h"
#include "gui/models/pickers/replyrows.h"

namespace {

LibphonenumberWebkitWrapper *phones()
{
    return LibphonenumberWebkitWrapper::instance();
}

} // namespace

PhoneContactsListModel::PhoneContactsListModel(QObject *parent)
    : ListMenuItemsModel(parent), m_handler(new SmsOperationsHandler(this))
{
    connect(m_handler, &SmsOperationsHandler::progressChanged, this, &PhoneContactsListModel::setProgress);
    connect(m_handler, &SmsOperationsHandler::messageSent, this,
            [this]() { emit message(tr("Text message has been sent successfully")); });
    connect(m_handler, &SmsOperationsHandler::errorOccured, this, [this](const QString &text) {
        if (!text.isEmpty())
            emit error(text);
    });
    connect(m_handler, &SmsOperationsHandler::finished, this, [this]() {
        setProgress(-1);
        emit finished();
    });
}

QVariant PhoneContactsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
    if (role != TextRole && role != ExtraTextRole)
        return {};
    const QString international = phones()->formatInternational(item.extraText);
    if (role == TextRole)
        return item.text.isEmpty() ? international : item.text;
    return item.text.isEmpty() || item.text == international ? QString() : international;
}

bool PhoneContactsListModel::accepts(const QString &phone, bool logDuplicates, QString &notice) const
{
    notice.clear();
    if (!phones()->isValidNumber(phone))
        return false;
    for (const Item &item : std::as_const(m_items)) {
        if (item.extraText == phone) {
            if (logDuplicates)
                notice = tr("Phone Number %1 is already in list!").arg(phones()->formatInternational(phone));
            return false;
        }
    }
    if (m_items.size() >= kCapacity) {
        notice = tr("Maximum elements in list: %1!").arg(kCapacity);
        return false;
    }
    return true;
}

void PhoneContactsListModel::addContact(const QString &phone, const QString &name, bool logDuplicates)
{
    QString notice;
    if (accepts(phone, logDuplicates, notice)) {
        Item item;
        item.text = name;
        item.extraText = phone;
        appendItem(item);
    } else if (!notice.isEmpty()) {
        emit error(notice);
    }
}

void PhoneContactsListModel::addAll()
{
    addDrivers(QString());
}

void PhoneContactsListModel::addAllCompanyDrivers()
{
    addDrivers(QStringLiteral("Company"));
}

void PhoneContactsListModel::addAllOwnerOperators()
{
    addDrivers(QStringLiteral("Owner"));
}

void PhoneContactsListModel::addAllLeasePurchaseDrivers()
{
    addDrivers(QStringLiteral("Lease"));
}

void PhoneContactsListModel::addDrivers(const QString &type)
{
    clearEverything();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // All drivers are asked with one item whose name and value are both empty
    // ("?="), which the query items would write as a bare "?".
    if (!type.isEmpty())
        request->setQueryItems({{QStringLiteral("type"), type}});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess())
            return;
        const QList<QVariantMap> rows = replyRows(result);
        if (rows.isEmpty())
            return;
        // The list is rebuilt in one reset; its refusals are told once it stands.
        QStringList notices;
        beginResetModel();
        m_items.clear();
        for (const QVariantMap &row : rows) {
            const QString phone = row.value(QStringLiteral("phoneNumber")).toString();
            QString notice;
            if (accepts(phone, true, notice)) {
                Item item;
                item.text = row.value(QStringLiteral("name")).toString();
                item.extraText = phone;
                m_items.append(item);
            } else if (!notice.isEmpty()) {
                notices.append(notice);
            }
        }
        endResetModel();
        for (const QString &notice : std::as_const(notices))
            emit error(notice);
    });
    request->get(type.isEmpty() ? QStringLiteral("drivers/short-list?=") : QStringLiteral("drivers/short-list"));
}

void PhoneContactsListModel::sendMessage(const QString &message)
{
    QStringList numbers;
    numbers.reserve(m_items.size());
    for (const Item &item : std::as_const(m_items))
        numbers.append(phones()->formatE164(item.extraText, false));
    setProgress(0);
    m_handler->send(numbers, message, -1, -1);
}

void PhoneContactsListModel::cancelSending()
{
    m_handler->cancelSending();
}

void PhoneContactsListModel::saveList(const QUrl &filePath)
{
    ContactListFile::save(
        this, filePath, QStringLiteral("Phone"), [this](int row) { return phones()->formatE164(phone(row), false); },
        [this](int row) { return m_items.value(row).text; });
}

void PhoneContactsListModel::openList(const QString &fileName)
{
    ContactListFile::open(this, fileName, QStringLiteral("Phone"), kCapacity,
                          [this](const QString &number, const QString &name) { addContact(number, name, false); });
}

QVariantList PhoneContactsListModel::contactList() const
{
    QVariantList list;
    for (const Item &item : std::as_const(m_items))
        list.append(QVariantMap{{QStringLiteral("phone"), item.extraText}, {QStringLiteral("name"), item.text}});
    return list;
}

void PhoneContactsListModel::setProgress(int progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void PhoneContactsListModel::showMessage(bool ok, const QString &msg)
{
    if (ok)
        emit message(msg);
    else
        emit error(msg);
}

#include "moc_phonecontactslistmodel.cpp"
