// The part of UserModel that keeps the user's charges, recurring charges and
// settlements: the tables, their binding to the user and the tabs' actions.
#include "gui/models/users/usermodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/settlements/settlementdocument.h"
#include "gui/models/settlements/usersettlementslistmodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QSaveFile>
#include <QSharedPointer>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

const ColumnSpec kChargeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("UserModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Type"), "type", 110, 9, kLeft, Column::DriverRecurringChargeType},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Recurring Charge ID"), "recurringChargeId", 170, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Order ID"), "orderId", 170, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Date"), "date", 100, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Rate"), "rate", 110, 9, kLeft, Column::Money},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Invoicing Company"), "invoicingCompanyName", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Expense Account"), "expenseAccountName", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Description"), "description", 500, 9, kLeft, Column::None},
};

const ColumnSpec kRecurringChargeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("UserModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Type"), "type", 110, 9, kLeft, Column::DriverRecurringChargeType},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Start Date"), "dateFrom", 100, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("UserModel", "End Date"), "dateTo", 100, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Rate"), "rate", 110, 9, kLeft, Column::Money},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Invoicing Company"), "invoicingCompanyName", 150, 1, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Expense Account"), "expenseAccountName", 150, 1, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Frequency"), "recurring", 100, 9, kLeft, Column::DriverRecurringChargeRecurring},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Charge Day"), "deductionDay", 100, 1, kCentre, Column::DriverRecurringChargeDay},
    {-1, QT_TRANSLATE_NOOP("UserModel", "Description"), "description", 500, 9, kLeft, Column::None},
};

} // namespace

TableModel *UserModel::chargesModel() const { return m_chargesModel; }
TableModel *UserModel::recurringChargesModel() const { return m_recurringChargesModel; }
TableModel *UserModel::settlementsModel() const { return m_settlementsModel; }

void UserModel::installTables()
{
    m_chargesModel->setColumns(ColumnSpec::build(kChargeColumns, "UserModel"), QStringLiteral("user_charges"), true);
    m_chargesModel->setDefaultSort(QStringLiteral("date"), Qt::DescendingOrder);
    m_chargesModel->setLimitCount(25);
    m_recurringChargesModel->setColumns(ColumnSpec::build(kRecurringChargeColumns, "UserModel"),
                                        QStringLiteral("user_recurring_charges"), true);
    // The newest rule first: the table has no "date" of its own.
    m_recurringChargesModel->setDefaultSort(QStringLiteral("dateFrom"), Qt::DescendingOrder);
    m_recurringChargesModel->setLimitCount(25);
}

void UserModel::updateChildModels()
{
    const ChildLists::List lists[] = {
        {m_chargesModel, "charges", "charges"},
        {m_recurringChargesModel, "recurring-charges", "recurringCharges"},
        {m_settlementsModel, nullptr, nullptr, "UserID"},
    };
    ChildLists::bind(QStringLiteral("users"), itemId(), lists, ChildLists::Unnamed::Clear);
}

void UserModel::loadCounters()
{
    requestCounters(QStringLiteral("users"), [this](const QVariantMap &counts) {
        const std::pair<const char *, TableModel *> tables[] = {
            {"charges", m_chargesModel},
            {"recurringCharges", m_recurringChargesModel},
            {"settlements", m_settlementsModel},
        };
        for (const auto &[key, table] : tables)
            table->setTotalCount(counts.value(QLatin1String(key)).toInt());
    });
}

QString UserModel::userChildPath(const char *segment, const QString &id) const
{
    const QString user = DB::ForeignKey::pathSegment(itemId());
    const QString other = DB::ForeignKey::pathSegment(id);
    if (user.isEmpty() || other.isEmpty())
        return {};
    return QStringLiteral("users/%1/%2/%3").arg(user, QLatin1String(segment), other);
}

void UserModel::act(bool post, const QString &path, TableModel *table, bool queued)
{
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this, table](const HttpResult &result) {
            if (!result.isSuccess()) {
                emit error(result.errorString(), TextNormal);
                return;
            }
            table->select();
        },
        queued ? Qt::QueuedConnection : Qt::AutoConnection);
    if (post)
        request->post(path, QVariantMap());
    else
        request->deleteResource(path);
}

void UserModel::createRecurringCharges()
{
    const QString user = DB::ForeignKey::pathSegment(itemId());
    if (user.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // A failure changes nothing the user has: the charges stay as listed.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            m_chargesModel->select();
    });
    request->post(QStringLiteral("users/%1/recurring-charges/create-charges").arg(user), QVariantMap());
}

void UserModel::deleteCharge(const QString &id)
{
    act(false, userChildPath("charges", id), m_chargesModel, true);
}

void UserModel::deleteRecurringCharge(const QString &id)
{
    act(false, userChildPath("recurring-charges", id), m_recurringChargesModel, true);
}

void UserModel::deleteSettlement(const QString &settlementId)
{
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (!segment.isEmpty())
        act(false, QStringLiteral("settlements/%1").arg(segment), m_settlementsModel, false);
}

void UserModel::updateEmailSentDate(const QString &settlementId)
{
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (!segment.isEmpty())
        act(true, QStringLiteral("settlements/%1/update-email-sent-date").arg(segment), m_settlementsModel, false);
}

void UserModel::viewSettlement(const QString &settlementId, const QString &fileName)
{
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty())
        return;
    setViewEnabled(false);
    emit fileLoadingStarted(fileName);
    SettlementDocument::show(this, segment, fileName);
}

void UserModel::downloadSettlement(const QString &settlementId, const QString &fileName)
{
    downloadSettlement(static_cast<EditModel *>(this), settlementId, fileName);
}

void UserModel::downloadSettlement(EditModel *editor, const QString &id, const QString &fileName)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (!editor || segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    QObject::connect(request, &HttpRequest::finished, editor, [editor, fileName](const HttpResult &result) {
        if (!result.errorString().isEmpty()) {
            emit editor->error(result.errorString(), EditModel::TextNormal);
            return;
        }
        // Written beside the target and renamed over it once complete.
        QSaveFile file(fileName);
        const bool written = !result.data.isEmpty() && file.open(QIODevice::WriteOnly)
                             && file.write(result.data) == result.data.size() && file.commit();
        if (!written)
            emit editor->error(tr("Could not write the file to selected directory!"), EditModel::TextNormal);
    });
    request->getMedia(QStringLiteral("settlements/%1/file").arg(segment), false);
}

void UserModel::sendSettlement(const QString &settlementId)
{
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty())
        return;
    setWaitForFile(true);
    // Held by both requests; waitForFile turns false when the last lets go.
    const auto guard = QSharedPointer<QObject>(new QObject, [self = QPointer<UserModel>(this)](QObject *object) {
        delete object;
        if (self)
            self->setWaitForFile(false);
    });
    const QString filePath = QStringLiteral("settlements/%1/file").arg(segment);

    auto *head = new HttpRequest;
    head->setAutoDelete(true);
    connect(head, &HttpRequest::finished, this, [this, guard, settlementId, filePath](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        emit addUrl(tr("Settlement_%1.pdf").arg(settlementId), filePath, result.contentLength);
    });
    head->head(filePath);

    auto *contact = new HttpRequest;
    contact->setAutoDelete(true);
    connect(contact, &HttpRequest::finished, this, [this, guard](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        const QVariantMap row = result.firstRow();
        if (!row.isEmpty())
            emit addContact(row.value(QStringLiteral("email")).toString(), row.value(QStringLiteral("name")).toString());
    });
    contact->get(QStringLiteral("settlements/%1/email").arg(segment));
}
