/*
 * Lists the orders to invoice and runs status changes on the checked ones. Each stored row holds
 * the shown columns followed by the extra fields, and extraAt finds a field by counting past the
 * active columns. The send date among them decides the default check mark, which is cached until
 * the rows change. checkedOrders gathers the count, the total and the ids for the submission
 * getters, and changeStatus posts the checked ids and turns the reply, an error or a lost request
 * into a signal.
 */
#include "gui/models/charges/ordersaccountinglistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"

#include <QMetaEnum>
#include <QVarLengthArray>

#include <cmath>
#include <memory>

namespace {

// Has to equal the number of names in extraFields and of members in Extra; isCheckedByDefault uses
// it to tell complete rows from short ones.
constexpr int kExtraCount = 8;
// A column's id, compared with IdRole, and not its position on the screen.
constexpr int kFileTypesColumn = 14;

// Whether a send date is there. One as the server writes it (yyyy-MM-ddTHH:mm:ss.zzzZ
// of a real day and time) is known without building the date: a page of rows asks for
// all of theirs after every reload. Anything else is read as a date.
bool hasSendDate(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.isEmpty())
            return false;
        if (text.size() == 24 && text.at(19) == u'.' && text.at(23) == u'Z' && DateHelper::isIsoDateTime(text)) {
            // The digits are checked already: each number is made of them directly.
            const auto number = [&text](qsizetype from, qsizetype count) {
                // Builds the number digit by digit: for the characters 2 and 3 it goes 0, 2, 23.
                int value = 0;
                for (qsizetype i = from; i < from + count; ++i)
                    value = value * 10 + (text.at(i).unicode() - u'0');
                return value;
            };
            // Failing here does not mean there is no date: an hour of 24, for example, falls
            // through to toDateTime, which decides.
            if (QDate::isValid(number(0, 4), number(5, 2), number(8, 2)) && number(11, 2) < 24 && number(14, 2) < 60
                && number(17, 2) < 60)
                return true;
        }
    }
    return value.toDateTime().isValid();
}

} // namespace

OrdersAccountingListModel::OrdersAccountingListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("orders_accounting"), parent)
{
    setCheckable(true);
    // Connected before any view or page: the rows are read anew for everyone after a change.
    const auto forgetUnsent = [this] { m_unsentColumns = -1; };
    // Both ends of a reset are covered: a check mark asked for between them could fill the cache
    // from the old rows, and modelReset then drops it again. The mark -1 can never equal a column
    // count, so the next question reads the rows anew.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, forgetUnsent);
    connect(this, &QAbstractItemModel::modelReset, this, forgetUnsent);
    connect(this, &QAbstractItemModel::layoutChanged, this, forgetUnsent);
    connect(this, &QAbstractItemModel::rowsInserted, this, forgetUnsent);
    connect(this, &QAbstractItemModel::rowsRemoved, this, forgetUnsent);
    connect(this, &QAbstractItemModel::rowsMoved, this, forgetUnsent);
    connect(this, &QAbstractItemModel::dataChanged, this, forgetUnsent);
}

QStringList OrdersAccountingListModel::extraFields() const
{
    // The order must match the Extra enumeration, since the values come back without names and are
    // found by position only.
    return {QStringLiteral("emailSentDate"), QStringLiteral("ordersTotal"),    QStringLiteral("driverId"),
            QStringLiteral("coDriverId"),    QStringLiteral("carrierId"),      QStringLiteral("billCustomerId"),
            QStringLiteral("invoicingCompanyId"), QStringLiteral("billingType")};
}

QVariant OrdersAccountingListModel::extraAt(int row, Extra extra) const
{
    if (row < 0 || row >= m_storedRows.size())
        return {};
    // With 12 active columns, CarrierId (4) is read at index 16. Without a columns model the extra
    // fields are taken to start at 0.
    const int column = (activeColumns() ? activeColumns()->rowCount() : 0) + int(extra);
    const QList<QVariant> &values = m_storedRows.at(row);
    // A row too short for the field gives an invalid QVariant, which the id getters turn into an
    // empty text.
    return column < values.size() ? values.at(column) : QVariant();
}

QString OrdersAccountingListModel::driverId(int row) const
{
    return extraAt(row, DriverId).toString();
}

QString OrdersAccountingListModel::coDriverId(int row) const
{
    return extraAt(row, CoDriverId).toString();
}

QString OrdersAccountingListModel::carrierId(int row) const
{
    return extraAt(row, CarrierId).toString();
}

QString OrdersAccountingListModel::customerId(int row) const
{
    return extraAt(row, BillCustomerId).toString();
}

QString OrdersAccountingListModel::companyId(int row) const
{
    return extraAt(row, InvoicingCompanyId).toString();
}

QVariant OrdersAccountingListModel::formatValue(int visualColumn, const QVariant &value) const
{
    const QAbstractItemModel *columns = activeColumns();
    if (!columns || visualColumn < 0 || visualColumn >= columns->rowCount())
        return value;
    // Looks at the column's id because the visual position depends on which columns are active and
    // in what order.
    if (columns->index(visualColumn, 0).data(ColumnsModel::IdRole).toInt() == kFileTypesColumn)
        return OrderFileModel::typesText(value.toString());
    return HttpTableListModel::formatValue(visualColumn, value);
}

bool OrdersAccountingListModel::isCheckedByDefault(int row) const
{
    if (row < 0 || row >= m_storedRows.size())
        return false;
    const int columns = activeColumns() ? activeColumns()->rowCount() : 0;
    // The column count is part of the cache's key because it decides where the send date is read;
    // the size check keeps the index below within the list.
    if (m_unsentColumns != columns || m_unsentRows.size() != m_storedRows.size()) {
        // Reading a send date is what costs; each row's is read once.
        m_unsentRows.resize(m_storedRows.size());
        for (int r = 0; r < m_storedRows.size(); ++r) {
            // A short row carries no usable send date. Without this test the missing value would
            // count as unsent and the order would come up checked.
            if (m_storedRows.at(r).size() < columns + kExtraCount) {
                m_unsentRows[r] = false;
                continue;
            }
            m_unsentRows[r] = !hasSendDate(extraAt(r, EmailSentDate));
        }
        m_unsentColumns = columns;
    }
    return m_unsentRows.at(row);
}

OrdersAccountingListModel::Checked OrdersAccountingListModel::checkedOrders() const
{
    Checked checked;
    // With 12 active columns the billing type is at index 19, so a row needs at least 20 values to
    // have one.
    const int typeColumn = (activeColumns() ? activeColumns()->rowCount() : 0) + int(BillingType);
    // Rows without the extra fields have no billing type: none is in either list.
    const bool typed = !m_storedRows.isEmpty() && m_storedRows.first().size() > typeColumn;
    // The rows share a few billing types: each name is looked up once.
    QVarLengthArray<std::pair<QString, int>, 4> types;
    const auto typeOf = [&types](const QString &key) {
        for (const auto &[name, type] : types) {
            if (name == key)
                return type;
        }
        // The result is remembered whatever it is, so a name that matches neither billing type
        // below is not looked up again for each row either.
        const int type = OrderModel::valueFromKey("BillingType", key);
        types.append({key, type});
        return type;
    };
    for (int row = 0; row < m_storedRows.size(); ++row) {
        if (!isChecked(row))
            continue;
        // Counted before the amount and type are read, so count can exceed the two lists together.
        // Three checked rows with 100, 50 and an unreadable amount give count 3 and total 150.
        ++checked.count;
        bool ok = false;
        const double amount = extraAt(row, OrdersTotal).toDouble(&ok);
        // A text that is no number, or no finite one, adds nothing.
        if (ok && std::isfinite(amount))
            checked.total += amount;
        if (!typed)
            continue;
        const int type = typeOf(extraAt(row, BillingType).toString());
        if (type == int(OrderModel::BillingType::Factoring))
            checked.factoring.append(rowId(row, true));
        else if (type == int(OrderModel::BillingType::Direct))
            checked.direct.append(rowId(row, true));
    }
    return checked;
}

double OrdersAccountingListModel::submitTotalAmount() const
{
    return checkedOrders().total;
}

QStringList OrdersAccountingListModel::selectedFactoringOrders() const
{
    return checkedOrders().factoring;
}

QStringList OrdersAccountingListModel::selectedDirectOrders() const
{
    return checkedOrders().direct;
}

QVariantMap OrdersAccountingListModel::submitValues() const
{
    // One snapshot feeds all four values, so they agree with each other; the separate getters each
    // walk the rows again.
    const Checked checked = checkedOrders();
    return {{QStringLiteral("count"), checked.count},
            {QStringLiteral("total"), checked.total},
            {QStringLiteral("factoring"), checked.factoring},
            {QStringLiteral("direct"), checked.direct}};
}

void OrdersAccountingListModel::moveToCompleted()
{
    changeStatus(QStringLiteral("orders/complete"), {});
}

void OrdersAccountingListModel::moveToInvoiced(QDate date, bool deliveryDateAsInvoiceDate)
{
    // Only one of the two keys is sent: with deliveryDateAsInvoiceDate set, the date argument is
    // ignored.
    QVariantMap body;
    if (deliveryDateAsInvoiceDate)
        body.insert(QStringLiteral("deliveryDateAsInvoiceDate"), true);
    else
        body.insert(QStringLiteral("date"), date);
    changeStatus(QStringLiteral("orders/invoice"), body);
}

void OrdersAccountingListModel::rollBack(int rollBackToStatus)
{
    // The server gets the status by name, so 3 goes out as Delivered. valueToKey returns null for
    // a value outside the enumeration, and an empty text is sent then.
    const char *name = QMetaEnum::fromType<OrderModel::Status>().valueToKey(rollBackToStatus);
    changeStatus(QStringLiteral("orders/rollback"),
                 {{QStringLiteral("rollBackToStatus"), name ? QString::fromLatin1(name) : QString()}});
}

void OrdersAccountingListModel::changeStatus(const QString &path, QVariantMap body)
{
    // The ids are fixed here; checking or unchecking rows while the job runs does not alter the
    // request.
    const QStringList ids = checkedIdList();
    setProgressValue(0);
    m_progressMaximum = 100;
    emit progressMaximumChanged();

    auto *request = new HttpRequest();
    request->setAutoDelete(true);
    // A QPointer, so it becomes null when the request deletes itself and a late cancel does
    // nothing. A second change replaces it, and cancel then reaches only the newer request.
    m_statusRequest = request;
    body.insert(QStringLiteral("ids"), ids);
    connect(request, &HttpRequest::jobProgressChanged, this, [this](int progress) { setProgressValue(progress); });
    // A cancel that came before the server named the job drops the request's receivers:
    // the change then ends when the request goes, or the page would wait for it forever.
    auto answered = std::make_shared<bool>(false);
    connect(request, &QObject::destroyed, this, [this, answered] {
        // The flag lives in a shared_ptr because both handlers run after this function has
        // returned. It keeps the normal deletion after a reply from being reported as a cancel.
        if (*answered)
            return;
        emit error(tr("The status change was canceled."));
        setProgressValue(0);
    });
    connect(request, &HttpRequest::finished, this, [this, answered](const HttpResult &result) {
        *answered = true;
        if (!result.isSuccess()) {
            emit error(result.errorString());
        } else {
            // A successful reply can still name refused orders; with none, the joined text is
            // empty.
            const QStringList errors = result.firstRow().value(QStringLiteral("errorList")).toStringList();
            emit changingStatusFinished(errors.join(QLatin1Char('\n')));
        }
        setProgressValue(0);
    });
    // Sent last, when all handlers are connected.
    request->post(path, body);
}

void OrdersAccountingListModel::cancelChangingStatus()
{
    if (!m_statusRequest)
        return;
    m_statusRequest->cancelJob(false);
    setProgressValue(0);
}

#include "moc_ordersaccountinglistmodel.cpp"
