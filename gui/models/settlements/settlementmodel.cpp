/*
 * Loads, edits and saves one settlement and keeps its item tables in step with the server. A load
 * runs in two stages: the driver groups first, then the record, whose reply is copied into the
 * fields, picks the accounting action on offer and, the first time, builds the item tables; after
 * that each table selects its own rows. A save sends only the few editable fields and then loads
 * everything again. Adding or taking out an item is a request of its own, followed by a fresh read
 * of that item's table and of the figures, since only a paycheck change is worked out locally.
 */
#include "gui/models/settlements/settlementmodel.h"

#include "core/money/moneyconverter.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/quickbooks/qbsettlementsprocessor.h"

#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace {

// Serves both as the path of the record requests and as the name under which the files table gets
// its foreign key.
const QString kSettlements = QStringLiteral("settlements");

// A record id of the reply: an unsigned number as its decimal text, empty for 0,
// a missing key or a text that reads as no number.
DB::ForeignKey idIn(const QVariantMap &row, const char *key)
{
    // The detour through a number normalizes the text: "0042" becomes "42", while "abc" or a
    // missing key becomes "0", which counts as no id.
    return DB::ForeignKey(QString::number(row.value(QLatin1String(key)).toULongLong()));
}

// A figure of the reply; missing or not numeric reads as 0.
double numberIn(const QVariantMap &row, const char *key)
{
    // A text such as "nan" or "inf" converts with ok set to true, so the finite check is needed as
    // well; without it one such value would spread through each sum it enters.
    bool ok = false;
    const double value = row.value(QLatin1String(key)).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

QString settlementPayeeText(int payee)
{
    // The enum has a fixed underlying type, so casting any int to it is well defined. There is no
    // default branch: a value outside the four enumerators leaves the switch and gets the empty
    // text, and a compiler can warn when a new enumerator is not handled.
    switch (SettlementModel::SettlementsPayee(payee)) {
    case SettlementModel::SettlementsPayee::Driver:
        return SettlementModel::tr("Driver");
    case SettlementModel::SettlementsPayee::Owner:
        return SettlementModel::tr("Owner");
    case SettlementModel::SettlementsPayee::Carrier:
        return SettlementModel::tr("Carrier");
    case SettlementModel::SettlementsPayee::Staff:
        return SettlementModel::tr("Staff");
    }
    return QString();
}

// The loader is given the groups model, so that model has to be declared, and thereby constructed,
// before the loader. The files table is set up here because it does not depend on the payee; the
// item tables wait for the first record.
SettlementModel::SettlementModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/SettlementPage.qml"), parent)
    , m_driverGroupsModel(new MultiComboBoxModel(this))
    , m_groupsLoader(new DriverGroupsLoader(m_driverGroupsModel, this))
    , m_filesModel(new FilesListHttpModel(QStringLiteral("settlement_files"), this))
{
    // The settlement's own invoicing company is its accounting company.
    setQbProcessor(new QBSettlementsProcessor);
    setQbInvoicingCompanyRequired(false);
    connect(this, &EditModel::qbUpdated, this, [this](bool success, EditModel::QBEnabled) { accountingDone(success); });
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        setErrorText(text);
        emit error(text, TextNormal);
    });
    setupFilesTable();
}

SettlementModel::~SettlementModel() = default;

TableModel *SettlementModel::ordersModel() const { return m_ordersModel; }
TableModel *SettlementModel::chargesModel() const { return m_chargesModel; }
TableModel *SettlementModel::fuelCardTransactionsModel() const { return m_fuelCardTransactionsModel; }
TableModel *SettlementModel::expressCodesModel() const { return m_expressCodesModel; }
TableModel *SettlementModel::tollsModel() const { return m_tollsModel; }
TableModel *SettlementModel::filesModel() const { return m_filesModel; }

void SettlementModel::setPaycheck(double paycheck)
{
    // The old value is needed twice, for the comparison and for the difference, so it is read
    // before anything is assigned.
    const double old = m_paycheck.value();
    // Adding 1 to both sides keeps the relative comparison usable near zero, where qFuzzyCompare
    // would treat 0 and a tiny rounding remainder as different. An unchanged paycheck thus leaves
    // the total alone and emits nothing.
    if (qFuzzyCompare(old + 1, paycheck + 1))
        return;
    // With a total of 800, raising the paycheck from 1000 to 1200.50 gives 800 + 1200.50 - 1000 =
    // 1000.50. The total is assigned before the paycheck, so handlers of paycheckChanged() already
    // read the matching total.
    m_total = MoneyConverter::roundMoney(m_total.value() + paycheck - old, 2);
    m_paycheck = paycheck;
}

void SettlementModel::loadExisting()
{
    loadRecord(false);
}

void SettlementModel::loadRecord(bool reRead)
{
    // A failed group list does not keep the record from being read; its error text
    // keeps the load from counting as done.
    const quint64 serial = loadSerial();
    // The serial is taken before the groups are asked for and compared when they arrive. If
    // another load has begun meanwhile, the numbers differ and this callback does nothing, so an
    // overtaken load does not request the record again.
    m_groupsLoader->load([this, serial, reRead] {
        if (serial == loadSerial())
            requestSettlement(reRead);
    });
}

void SettlementModel::requestSettlement(bool reRead)
{
    // Both additions are needed by readRecord(): the "extraData." keys supply the gross pay and
    // the accounting id, and the driverGroups relation supplies the groups to check.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("driverGroups"), true}}, true);
    requestRecord({.path = recordPath(kSettlements),
                   .query = query,
                   .read = [this] { readRecord(); },
                   .reRead = reRead});
}

void SettlementModel::readRecord()
{
    // A key missing from the reply overwrites its field with an invalid date, an empty id or 0, so
    // nothing of a previously read record stays behind in the fields set here.
    const QVariantMap &row = recordData;
    m_settlementDate = row.value(QStringLiteral("date")).toDate();
    m_cutoffDate = row.value(QStringLiteral("cutoffDate")).toDate();
    m_dateSubmitted = row.value(QStringLiteral("emailSentDate")).toDateTime();
    m_invoicingCompanyId = idIn(row, "invoicingCompanyId");
    m_driverId = idIn(row, "driverId");
    m_carrierId = idIn(row, "carrierId");
    m_userId = idIn(row, "userId");
    m_vendorId = idIn(row, "vendorId");
    m_pairedSettlementId = idIn(row, "pairedSettlementId");
    // Distances keep three decimals, where the total moved by a paycheck is rounded to two:
    // 12.34567 is stored as 12.346.
    m_totalMiles = MoneyConverter::roundMoney(numberIn(row, "distanceTotal"), 3);
    m_emptyMiles = MoneyConverter::roundMoney(numberIn(row, "distanceEmpty"), 3);
    m_loadedMiles = MoneyConverter::roundMoney(numberIn(row, "distanceLoaded"), 3);
    m_payValueOwner = numberIn(row, "payValueOwner");
    m_fuelCards = numberIn(row, "fuelCards");
    m_expressCodes = numberIn(row, "moneyCodes");
    m_tolls = numberIn(row, "tolls");
    m_deductions = numberIn(row, "driverChargesDeductions");
    m_reimbursements = numberIn(row, "driverChargesReimbursements");
    m_earnings = numberIn(row, "driverChargesEarnings");
    // Stored as they come: the total is not moved by the paycheck here.
    m_paycheck = numberIn(row, "paycheck");
    m_total = numberIn(row, "total");
    m_grossPayTotal = numberIn(row, "extraData.grossPayTotal");
    const QString listId = row.value(QStringLiteral("extraData.qbListId")).toString();
    // A reply value of 0 or false turns into the text "0" or "false", which is not empty; both
    // have to be ruled out by name or an unlinked settlement would be offered the unlink action.
    m_accountingLinked = !listId.isEmpty() && listId != QLatin1String("0") && listId != QLatin1String("false");
    const QByteArray type = row.value(QStringLiteral("type")).toString().toLatin1();
    // The record carries the enumerator's name, so renaming an enumerator would break this match.
    // An unknown or missing name gives -1, which equals no payee kind and reads as not an owner
    // settlement.
    m_ownerSettlement = QMetaEnum::fromType<SettlementsPayee>().keyToValue(type.constData())
                        == int(SettlementsPayee::Owner);
    // With no groups in the model, as after a failed group list, there is nothing to check and the
    // step is left out.
    if (m_driverGroupsModel->rowCount() > 0) {
        QVariantList ids;
        for (const QVariant &group : row.value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }

    // One negative charge id of any of the three payee kinds is enough to switch the accounting
    // operations off; otherwise the action on offer is the opposite of the present link state.
    const bool negative = row.value(QStringLiteral("negativeDriverChargeId")).toULongLong() != 0
                          || row.value(QStringLiteral("negativeCarrierChargeId")).toULongLong() != 0
                          || row.value(QStringLiteral("negativeUserChargeId")).toULongLong() != 0;
    if (negative)
        enableQbOperations(false);
    else
        setQbEnabled(m_accountingLinked ? QBUnlink : QBUpdate);

    // The tables are made once and kept over later reads, so the pointers handed out by the
    // getters stay the same when the record is read again after a save or an item change.
    if (!m_tablesCreated) {
        setupTables();
        m_tablesCreated = true;
    }
    // The load step emits dataChanged() next.
}

// Tables that were not made for this payee kind are null and are passed over. The cast gives the
// files table the same pointer type as the others, which the braced list needs to compile.
void SettlementModel::afterLoad()
{
    // The tabs' counters come with each table's own list reply.
    for (TableModel *table : {m_ordersModel, m_fuelCardTransactionsModel, m_expressCodesModel, m_tollsModel,
                              m_chargesModel, static_cast<TableModel *>(m_filesModel)}) {
        if (table)
            table->select();
    }
}

void SettlementModel::updateChildModels()
{
    // Ties the files table to the settlement by its current id, so it has to run again whenever
    // that id changes.
    m_filesModel->setForeignKey(kSettlements, itemId());
}

void SettlementModel::validate()
{
    // An unpaired settlement passes at once, and so does a paired one whose saveBothSettlements
    // flag is set. For any other the validation is first answered with false, which ends this
    // attempt, and only then is the page asked.
    if (!m_pairedSettlementId.isValid() || m_saveBothSettlements) {
        emit validated(true);
        return;
    }
    // The page asks whether the change may go to both paired settlements.
    emit validated(false);
    emit dialogSave();
}

void SettlementModel::saveItem()
{
    const QString path = savePath(kSettlements);
    if (path.isEmpty())
        return;
    // The date and the groups go out for every payee. A driver adds the pay-to vendor; a staff
    // user adds the vendor, the paycheck and the total that setPaycheck() moved with it; a carrier
    // adds nothing. The driver id is tested first and wins if both ids are present.
    HttpParams body{
        {QStringLiteral("date"), m_settlementDate},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    if (m_driverId.isValid()) {
        body.insert(QStringLiteral("payToId"), m_vendorId.text());
    } else if (m_userId.isValid()) {
        body.insert(QStringLiteral("payToId"), m_vendorId.text());
        body.insert(QStringLiteral("paycheck"), m_paycheck.value());
        body.insert(QStringLiteral("total"), m_total.value());
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // The error text is set before saved() goes out, so that a handler of that signal can
        // already read it. The new load starts only after the signal.
        setErrorText(result.errorString());
        const bool success = result.isSuccess();
        emit saved(success);
        // The record and, through afterLoad, its tables are read again.
        if (success)
            loadExisting();
    }, Qt::QueuedConnection);
    request->put(path, body);
}

void SettlementModel::addItem(const QString &id, const QString &name)
{
    changeItem(id, name, true);
}

void SettlementModel::deleteItem(const QString &id, const QString &name)
{
    changeItem(id, name, false);
}

void SettlementModel::changeItem(const QString &id, const QString &kind, bool add)
{
    const QString settlement = DB::ForeignKey::pathSegment(itemId());
    const QString item = DB::ForeignKey::pathSegment(id);
    // The kind becomes one segment of the request path. Percent-encoding leaves dots as they are,
    // so "." and ".." have to be refused here, or they could be resolved into a different path.
    if (settlement.isEmpty() || item.isEmpty() || kind.isEmpty() || kind.contains(QLatin1Char('/'))
        || kind == QLatin1String(".") || kind == QLatin1String("..")) {
        emit error(tr("The item cannot be changed: its id is not valid."), TextNormal);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, kind](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // A kind without a table, or one whose table was not made for this payee, gives null; the
        // figures are read again even then.
        if (TableModel *table = tableForItemKind(kind))
            table->select();
        // The figures follow the item; the record is read again without loaded().
        loadRecord(true);
    }, Qt::QueuedConnection);
    // For settlement 12, kind "tolls" and item 7 this gives "settlements/12/tolls/7". All three
    // values are filled in by one arg() call, so a percent sign in the encoded kind is not taken
    // for a placeholder, as it could be with chained calls.
    const QString path = QStringLiteral("settlements/%1/%2/%3").arg(settlement, QString::fromLatin1(QUrl::toPercentEncoding(kind)), item);
    if (add)
        request->post(path, QVariantMap());
    else
        request->deleteResource(path);
}

TableModel *SettlementModel::tableForItemKind(const QString &kind) const
{
    // The kinds are the path segments changeItem() sends, so the two have to stay in step: a new
    // kind needs a branch here for its table to be refreshed.
    if (kind == QLatin1String("movements"))
        return m_ordersModel;
    if (kind == QLatin1String("charges"))
        return m_chargesModel;
    if (kind == QLatin1String("fuel-card-transactions"))
        return m_fuelCardTransactionsModel;
    if (kind == QLatin1String("money-codes"))
        return m_expressCodesModel;
    if (kind == QLatin1String("tolls"))
        return m_tollsModel;
    return nullptr;
}

void SettlementModel::updateQB(uint)
{
    // An empty company id converts to 0 and is passed on as that.
    EditModel::updateQB(m_invoicingCompanyId.text().toUInt());
}

void SettlementModel::unlinkQB(uint)
{
    EditModel::unlinkQB(m_invoicingCompanyId.text().toUInt());
}

void SettlementModel::accountingDone(bool success)
{
    if (!success)
        return;
    // The result does not say which operation ended, so the state is simply flipped. That relies
    // on the action on offer being the opposite of the current state, which is why both are
    // changed together here and in readRecord(). After a failure neither changes.
    m_accountingLinked = !m_accountingLinked;
    setQbEnabled(m_accountingLinked ? QBUnlink : QBUpdate);
}

TableFilterModel *SettlementModel::movementsFilterModel() const
{
    const uint company = m_invoicingCompanyId.text().toUInt();
    const ConfigurationManager &config = ConfigurationManager::instance();
    // The two further statuses are appended to the same list, so they widen the one IN condition
    // below instead of adding a condition.
    QStringList statuses{QStringLiteral("4"), QStringLiteral("5")};
    if (config.getValue(ConfigurationManager::SettlementsIncludeDelivered, company).toBool())
        statuses << QStringLiteral("3") << QStringLiteral("8");
    const auto entry = [](const QString &name, const QVariant &value, const char *operation,
                          const char *condition = "AND") {
        return new TableFilterColumn(name, value, QLatin1String(operation), QLatin1String(condition), false);
    };
    // DATE() cuts the time off, so with a cutoff of 2024-03-31 a delivery at 18:00 on that day
    // still counts.
    QList<TableFilterColumn *> entries{
        entry(QStringLiteral("DATE(realDeliveryDateTo)"), m_cutoffDate.toString(Qt::ISODate), "<="),
        entry(QStringLiteral("filterStatus"), statuses, "IN"),
    };
    // Held orders are offered as not held ("hold" = 0) when the setting is on.
    if (config.getValue(ConfigurationManager::SettlementsIncludeHold, company).toBool())
        entries.append(entry(QStringLiteral("hold"), 0, "="));
    // A driver may be on an order as driver or as co-driver, and each role has its own settlement
    // and skip columns. Hence two groups of three conditions, the second opened by OR; entries
    // must keep this order for each role's conditions to stay together.
    if (!m_driverId.text().isEmpty()) {
        const QString driver = m_driverId.text();
        entries << entry(QStringLiteral("driverId"), driver, "=")
                << entry(QStringLiteral("driverSettlementId"), 1, "IS NULL")
                << entry(QStringLiteral("settlementDriverSkipped"), 0u, "=")
                << entry(QStringLiteral("coDriverId"), driver, "=", "OR")
                << entry(QStringLiteral("coDriverSettlementId"), 1, "IS NULL")
                << entry(QStringLiteral("settlementCoDriverSkipped"), 0u, "=");
    } else {
        // Without a driver id the filter goes by the carrier id, whatever the payee kind.
        entries << entry(QStringLiteral("carrierId"), m_carrierId.text(), "=")
                << entry(QStringLiteral("carrierSettlementId"), 1, "IS NULL")
                << entry(QStringLiteral("settlementCarrierSkipped"), 0u, "=");
    }
    // Built anew on each call with the cutoff date, company settings and payee of that moment; no
    // pointer to it is kept here, so later changes to the settlement do not reach a filter already
    // handed out.
    auto *filter = new TableFilterModel;
    for (TableFilterColumn *column : std::as_const(entries))
        filter->append(column);
    return filter;
}
#include "moc_settlementmodel.cpp"
