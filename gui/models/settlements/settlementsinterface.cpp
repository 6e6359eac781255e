/*
 * Gives settlement models their progress counter, table set-up and server requests. Steps are
 * counted against a maximum, and reaching it emits selected, which turns refreshing on.
 * settlementFigures and putIds build parts of a request body, while downloadPreview and
 * postSettlement send the body they are given. Replies are handled through queued connections
 * bound to this object, so a handler runs later from the event loop and not at all once the object
 * is gone.
 */
#include "gui/models/settlements/settlementsinterface.h"

#include "core/db/foreignkey.h"
#include "core/money/moneyconverter.h"
#include "core/network/httprequest.h"
#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/settlements/settlementsitemslistmodel.h"
#include "gui/tools/files/filehelper.h"

#include <QMetaEnum>

SettlementsInterface::SettlementsInterface(QObject *parent)
    : TableModel(parent)
{
    // The totals' cells have no colours of their own.
    setHasCellColors(false);
    // Refreshing stays off until the steps are complete. Nothing in this class's own code turns it
    // off again, not even resetProgress.
    connect(this, &SettlementsInterface::selected, this, [this] { setRefreshEnabled(true); });
}

void SettlementsInterface::stepProgress()
{
    ++m_progressValue;
    emit progressValueChanged();
    // With a maximum of 3, the third step emits selected and a fourth would not. The maximum
    // therefore has to be set before the last step is counted. Setting the value through
    // setProgressValue never emits selected, even when it lands on the maximum.
    if (m_progressValue == m_progressMaximum)
        emit selected();
}

void SettlementsInterface::setProgressValue(int value)
{
    if (m_progressValue == value)
        return;
    m_progressValue = value;
    emit progressValueChanged();
}

void SettlementsInterface::setProgressMaximum(int value)
{
    if (m_progressMaximum == value)
        return;
    m_progressMaximum = value;
    emit progressMaximumChanged();
}

void SettlementsInterface::setRefreshEnabled(bool enabled)
{
    if (m_refreshEnabled == enabled)
        return;
    m_refreshEnabled = enabled;
    emit refreshEnabledChanged();
}

// Only the counter goes back to zero; the maximum and the refresh flag keep their values.
void SettlementsInterface::resetProgress()
{
    setProgressValue(0);
}

// An empty sort leaves the table's default sort untouched; a given one is applied in descending
// order. Averages are switched off whatever totals says.
void SettlementsInterface::layoutTable(TableModel *table, ColumnsModel *columns, const QString &key, const QString &sort,
                                       bool totals)
{
    table->setColumns(columns, key, true);
    if (!sort.isEmpty())
        table->setDefaultSort(sort, Qt::DescendingOrder);
    table->totalsEnabled = totals;
    table->averagesEnabled = false;
}

// Deductions are passed as a positive amount and subtracted here: a paycheck of 1000,
// reimbursements of 50, earnings of 25 and deductions of 200 give a total of 875. The total is
// computed from the unrounded amounts and rounded once at the end. Without a list the dates are
// invalid and the company id is 0.
QVariantMap SettlementsInterface::settlementFigures(const SettlementsItemsListModel *list, int payeeType, double paycheck,
                                                   double deductions, double reimbursements, double earnings)
{
    const auto money = [](double value) { return MoneyConverter::roundMoney(value, 2); };
    return {{QStringLiteral("date"), list ? list->settlementDate() : QDate()},
            {QStringLiteral("cutoffDate"), list ? list->cutoffDate() : QDate()},
            {QStringLiteral("paycheck"), money(paycheck)},
            {QStringLiteral("driverChargesDeductions"), money(deductions)},
            {QStringLiteral("driverChargesReimbursements"), money(reimbursements)},
            {QStringLiteral("driverChargesEarnings"), money(earnings)},
            {QStringLiteral("total"), money(((reimbursements + paycheck) + earnings) - deductions)},
            {QStringLiteral("invoicingCompanyId"), list ? list->invoicingCompanyId().toLongLong() : 0},
            {QStringLiteral("type"),
             QString::fromLatin1(QMetaEnum::fromType<SettlementModel::SettlementsPayee>().valueToKey(payeeType))}};
}

// Wraps each id in its own object, so 7 and 9 become [{"id": 7}, {"id": 9}]. An empty list leaves
// the body as it was, without the key, instead of sending an empty array.
void SettlementsInterface::putIds(QVariantMap &body, const QString &key, const QList<uint> &ids)
{
    QVariantList entries;
    for (const uint id : ids)
        entries.append(QVariantMap{{QStringLiteral("id"), id}});
    if (!entries.isEmpty())
        body.insert(key, entries);
}

// The job id is left out unless it is a valid key, whereas sendImmediately is always present as
// "1" or "0".
QList<QPair<QString, QString>> SettlementsInterface::saveQuery(const QString &jobId, bool sendImmediately)
{
    QList<QPair<QString, QString>> query;
    if (DB::ForeignKey(jobId).isValid())
        query.append({QStringLiteral("jobId"), jobId});
    query.append({QStringLiteral("sendImmediately"), sendImmediately ? QStringLiteral("1") : QStringLiteral("0")});
    return query;
}

void SettlementsInterface::downloadPreview(const QUrl &fileUrl, int payeeType, const QVariantMap &body)
{
    // toLocalFile gives empty text for an empty URL or one that is not a file URL. The method then
    // ends without a request or an error.
    const QString path = fileUrl.toLocalFile();
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The payee type goes into the query as a number, while settlementFigures puts its key name
    // into the body.
    request->setQueryItems({{QStringLiteral("type"), QString::number(payeeType)}});
    connect(request, &HttpRequest::finished, this, [this, path](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // Written beside the target and renamed over it once whole.
        if (!FileHelper::replaceWhole(path, result.data))
            emit error(tr("Could not write the file to selected directory!"));
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("settlements/preview"), HttpParams(body));
}

// failureText needs a %1, which is where the server's error text goes. On failure error is emitted
// before finished(false), so a listener has the message before it learns that the save has ended.
void SettlementsInterface::postSettlement(const QVariantMap &body, const QString &jobId, bool sendImmediately,
                                          const QString &failureText)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems(saveQuery(jobId, sendImmediately));
    connect(request, &HttpRequest::finished, this, [this, failureText](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(failureText.arg(result.errorString()));
        emit finished(result.isSuccess());
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("settlements"), HttpParams(body));
}

// The field decides both verb and path. For order 12 and movement 34, a distance is PUT to
// orders/12/movements/34, and a pay unit is POSTed to orders/12/movements/34/update-pay-unit.
void SettlementsInterface::editMovement(uint orderId, uint movementId, MovementField field, double value,
                                        std::function<void()> reload)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, reload = std::move(reload)](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(result.errorString());
        // Runs after a failure too, so that a rejected edit can be replaced by the stored value.
        // The function must not be empty, since calling an empty std::function throws.
        reload();
    }, Qt::QueuedConnection);
    const QString path = QStringLiteral("orders/%1/movements/%2").arg(orderId).arg(movementId);
    if (field == MovementField::Distance)
        request->put(path, HttpParams{{QStringLiteral("distance"), value}});
    else
        request->post(path + QStringLiteral("/update-pay-unit"), HttpParams{{QStringLiteral("payUnit"), value}});
}

QString SettlementsInterface::dayText(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The flag's name is itself the body key, next to "ids" and "type". Failed replies also go to
// done, and no error is emitted here, so the caller's function has to check the result.
void SettlementsInterface::postMark(const QString &path, const QString &flag, bool on, const QStringList &ids,
                                    const QString &type, std::function<void(const HttpResult &)> done)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, std::move(done), Qt::QueuedConnection);
    request->post(path, HttpParams{{flag, on}, {QStringLiteral("ids"), ids}, {QStringLiteral("type"), type}});
}

QString orderFilesText(const QStringList &types)
{
    QStringList names;
    for (const QString &type : types) {
        // Skipping empty entries keeps them from adding a stray separator: an empty entry followed
        // by "2" gives one name with no comma before it.
        if (type.isEmpty())
            continue;
        bool ok = false;
        const int value = type.toInt(&ok);
        names.append(ok ? OrderFileModel::typeText(value) : QString());
    }
    return names.join(QStringLiteral(", "));
}

// Pads with zeros on the left: "7" becomes "0007", "12345" stays as it is, and empty text becomes
// "0000".
QString padId(const QString &id)
{
    return id.size() >= 4 ? id : id.rightJustified(4, QLatin1Char('0'));
}

#include "moc_settlementsinterface.cpp"
