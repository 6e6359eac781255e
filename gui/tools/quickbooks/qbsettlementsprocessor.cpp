/*
 * Builds one bill per settlement from the server's rows and sends the bills one at a time, lowest
 * settlement id first. handleData() fills m_requests through buildBill(), which notes a missing
 * account in m_settlementErrors instead of reporting it at once. processNext() takes the next
 * bill; if its payee is still a pending reference such as "Driver|12", that payee is exported
 * first and onReferenceExported() comes back to the same bill. sendBill() then reports the noted
 * error or sends the bill, and handleResponse() stores the new link or words the failure.
 */
#include "gui/tools/quickbooks/qbsettlementsprocessor.h"

#include "core/network/httpresult.h"
#include "gui/models/quickbooks/qbbill.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/tools/quickbooks/qbcarriersprocessor.h"
#include "gui/tools/quickbooks/qbdriversprocessor.h"
#include "gui/tools/quickbooks/qbexportvalue.h"
#include "gui/tools/quickbooks/qbstaffprocessor.h"
#include "gui/tools/quickbooks/qbvendorsprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

namespace {

// The accounting package's status of an account it cannot post to.
constexpr int kAccountRefused = 2090;

// Below this an amount counts as nothing.
bool counts(double value)
{
    // Negative amounts fail this test as well, so a paycheck of -50 gets no line.
    return value > 0.001;
}

QString deduction(double value)
{
    // Callers pass only amounts that counts() let through, so the text never ends up with two
    // minus signs.
    return QStringLiteral("-") + QBExportValue::fixed(value);
}

// The account of a driver type (the numeric "Type": 2 owner, 3 lease) where it is set, else the common one.
QString byDriverType(int type, const DB::ForeignKey &common, const DB::ForeignKey &owner, const DB::ForeignKey &lease)
{
    // An owner without an account of his own falls through to the common one, as does any type
    // other than 2 and 3.
    if (type == 2 && !owner.text().isEmpty())
        return owner.text();
    if (type == 3 && !lease.text().isEmpty())
        return lease.text();
    return common.text();
}

// Missing accounts, by the line that needs them.
const char *missingAccountText(QBBillLine::Kind kind)
{
    // The texts are only marked for translation here; buildBill() passes them to tr(), so the
    // context in each mark must stay the class name.
    switch (kind) {
    case QBBillLine::Paycheck:
        return QT_TRANSLATE_NOOP("QBSettlementsProcessor", "Please fill Paycheck Account in Preferences window.");
    case QBBillLine::FuelCard:
        return QT_TRANSLATE_NOOP("QBSettlementsProcessor", "Please fill Fuel Cards Account in Preferences window.");
    case QBBillLine::MoneyCode:
        return QT_TRANSLATE_NOOP("QBSettlementsProcessor", "Please fill Express Codes Account in Preferences window.");
    case QBBillLine::Toll:
        return QT_TRANSLATE_NOOP("QBSettlementsProcessor", "Please fill Tolls Account in Preferences window.");
    default:
        // Charges end up here, but they are appended without the account check and so need no
        // text.
        return "";
    }
}

// A reference is given only for lines that stand for a single record, such as a charge or an
// express code; handleResponse() words its message by whether there is one.
QBBillLine line(QBBillLine::Kind kind, const QString &amount, const QString &accountName, const QString &accountId,
                const QString &reference = QString())
{
    QBBillLine line;
    line.reference = reference;
    line.amount = amount;
    line.accountName = accountName;
    line.accountId = accountId;
    line.kind = kind;
    return line;
}

} // namespace

QBSettlementsProcessor::QBSettlementsProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBSettlementsProcessor::newInstance() const
{
    return new QBSettlementsProcessor;
}

void QBSettlementsProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, SETTLEMENT);
}

void QBSettlementsProcessor::loadData()
{
    // The bills stay children of the processor.
    m_requests.clear();
    requestExportData(QStringLiteral("settlements"));
}

void QBSettlementsProcessor::handleData(const HttpResult &result)
{
    // An error kept from an earlier run would stop a settlement whose account has been filled in
    // since.
    m_settlementErrors.clear();
    for (const QVariantMap &row : exportRows(result, QStringLiteral("settlements"))) {
        const uint settlementId = recordId(row.value(QStringLiteral("id")));
        m_currentBill = new QBBill(this);
        // Without a configuration the bill has no bank account and is not marked as a check.
        m_currentBill->bankAccount = m_config ? m_config->bankAccount : QString();
        m_currentBill->useCheck = m_config && m_config->useChecks;
        m_currentBill->txnDate = QBExportValue::date(row.value(QStringLiteral("date")));
        m_currentBill->refNumber = row.value(QStringLiteral("id")).toString();
        buildBill(settlementId, row);
        // A later row of the same settlement replaces the earlier one.
        m_requests.insert(settlementId, m_currentBill);
    }
    // The pointer is meant only for buildBill() during the loop; the bills themselves live on in
    // m_requests.
    m_currentBill = nullptr;
    emit initialized(int(m_requests.size()));
}

// The payee decides which lines follow: a carrier comes first, then a user, and otherwise it is a
// driver. The first line without an account ends the building and leaves the bill incomplete,
// which does no harm because sendBill() finds the noted error and does not send it.
void QBSettlementsProcessor::buildBill(uint settlementId, const QVariantMap &row)
{
    QBBill &bill = *m_currentBill;
    const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    const auto number = [&row](const char *key) { return QBExportValue::number(row.value(QLatin1String(key))); };
    // A payee without a link yet becomes a pending reference, for example "Carrier|7" for carrier
    // 7, which processNext() resolves before sending.
    const auto payee = [&text](const char *listKey, const QString &pending, uint id) {
        const QString listId = text(listKey);
        return listId.isEmpty() ? pending.arg(id) : listId;
    };
    // False (and the settlement's error kept) when the line has no account in QuickBooks.
    const auto add = [this, &bill, settlementId](const QBBillLine &line) {
        if (line.accountId.isEmpty()) {
            m_settlementErrors.insert(settlementId, tr(missingAccountText(line.kind)));
            return false;
        }
        bill.lines.append(line);
        return true;
    };
    // A charge goes out even without an account; QuickBooks names what it refuses.
    const auto addCharges = [&row, &bill](const char *key) {
        for (const QVariant &item : QBExportValue::list(row.value(QLatin1String(key)))) {
            const QVariantMap charge = item.toMap();
            const double rate = QBExportValue::number(charge.value(QStringLiteral("rate")));
            if (!counts(rate))
                continue;
            // Type 1 is taken off the pay: a rate of 25 goes on the bill as a negative amount, and
            // with any other type as a positive one.
            const bool deducted = QBExportValue::number(charge.value(QStringLiteral("type"))) == 1;
            bill.lines.append(line(QBBillLine::Charge, deducted ? deduction(rate) : QBExportValue::fixed(rate),
                                   charge.value(QStringLiteral("accountId")).toString(),
                                   charge.value(QStringLiteral("accountQbListId")).toString(),
                                   charge.value(QStringLiteral("id")).toString()));
        }
    };
    const uint carrierId = recordId(row.value(QStringLiteral("carrierId")));
    const uint userId = recordId(row.value(QStringLiteral("userId")));
    const uint vendorId = recordId(row.value(QStringLiteral("vendorId")));
    // Online the payee is a vendor even when vendorId is 0; only the desktop edition can pay a
    // person as an employee.
    const bool viaVendor = vendorId != 0 || (m_config && m_config->isOnline());
    const double paycheck = number("paycheck");
    // The account's id comes from the row and is what add() insists on. The configuration supplies
    // only the name that goes with it.
    const QString paycheckAccount = text("paycheckAccountQbListId");
    // Takes the place of a missing configuration, so the account names below can be read without
    // null checks.
    const QuickBooksConfig empty;
    const QuickBooksConfig &config = m_config ? *m_config : empty;

    if (carrierId != 0) {
        bill.vendorId = payee("carrierQbListId", QStringLiteral("Carrier|%1"), carrierId);
        if (counts(paycheck) && !add(line(QBBillLine::Paycheck, QBExportValue::fixed(paycheck), config.paycheckAccountId.text(), paycheckAccount)))
            return;
        addCharges("carrierCharges");
        return;
    }
    if (viaVendor) {
        bill.vendorId = payee("vendorQbListId", QStringLiteral("Vendor|%1"), vendorId);
    } else {
        // Paid as an employee: a check to the person.
        bill.useCheck = true;
        bill.vendorId = userId != 0 ? payee("staffQbListId", QStringLiteral("User|%1"), userId)
                                    : payee("driverQbListId", QStringLiteral("Driver|%1"),
                                            recordId(row.value(QStringLiteral("DriverID"))));
    }
    // A user's settlement ends after the paycheck and the charges; fuel cards, express codes and
    // tolls are read for drivers only.
    if (userId != 0) {
        if (counts(paycheck) && !add(line(QBBillLine::Paycheck, QBExportValue::fixed(paycheck), config.paycheckAccountIdStaff.text(), paycheckAccount)))
            return;
        addCharges("userCharges");
        return;
    }

    // The driver's type comes in two forms: this text chooses the paycheck account's name, the
    // numeric "Type" those for fuel cards and tolls.
    const QString driverType = text("driverType");
    const int type = int(number("Type"));
    // Only the name depends on the driver type here; the id stays the one from the row.
    QString paycheckName = config.paycheckAccountId.text();
    if (driverType == QLatin1String("Owner") && !config.paycheckOwnerAccountId.text().isEmpty())
        paycheckName = config.paycheckOwnerAccountId.text();
    else if (driverType == QLatin1String("Lease") && !config.paycheckLeaseAccountId.text().isEmpty())
        paycheckName = config.paycheckLeaseAccountId.text();
    if (counts(paycheck) && !add(line(QBBillLine::Paycheck, QBExportValue::fixed(paycheck), paycheckName, paycheckAccount)))
        return;
    const double fuelCards = number("fuelCards");
    if (counts(fuelCards)
        && !add(line(QBBillLine::FuelCard, deduction(fuelCards),
                     byDriverType(type, config.fuelCardsAccountId, config.fuelCardsOwnerAccountId, config.fuelCardsLeaseAccountId),
                     text("fuelCardsAccountQbListId"))))
        return;
    for (const QVariant &item : QBExportValue::list(row.value(QStringLiteral("expressCodes")))) {
        const QVariantMap code = item.toMap();
        const double rate = QBExportValue::number(code.value(QStringLiteral("rate")));
        if (!counts(rate))
            continue;
        // A code's own account goes before the common one of the row; if both are empty, add()
        // notes the error and the building stops.
        QString account = code.value(QStringLiteral("accountQbListId")).toString();
        if (account.isEmpty())
            account = text("moneyCodesAccountQbListId");
        if (!add(line(QBBillLine::MoneyCode, deduction(rate), code.value(QStringLiteral("accountId")).toString(), account,
                      code.value(QStringLiteral("id")).toString())))
            return;
    }
    const double tolls = number("tolls");
    if (counts(tolls)
        && !add(line(QBBillLine::Toll, deduction(tolls),
                     byDriverType(type, config.tollsAccountId, config.tollsOwnerAccountId, config.tollsLeaseAccountId),
                     text("tollsAccountQbListId"))))
        return;
    addCharges("driverCharges");
}

// Returns a reference because onReferenceExported() adds to the map. Any kind not named here
// counts as a vendor, and payeeExport() must sort the kinds in the same way, or links would land
// in the wrong map.
QHash<uint, QString> &QBSettlementsProcessor::linksOf(const QString &kind)
{
    if (kind == QLatin1String("Driver"))
        return m_driverLinks;
    if (kind == QLatin1String("Carrier"))
        return m_carrierLinks;
    if (kind == QLatin1String("User"))
        return m_staffLinks;
    return m_vendorLinks;
}

// The export is a child of this processor, but onReferenceExported() frees it as soon as it has
// finished.
IQBProcessor *QBSettlementsProcessor::payeeExport(const QString &kind)
{
    if (kind == QLatin1String("Driver"))
        return new QBDriversProcessor(this);
    if (kind == QLatin1String("Carrier"))
        return new QBCarriersProcessor(this);
    if (kind == QLatin1String("User"))
        return new QBStaffProcessor(this);
    return new QBVendorsProcessor(this);
}

void QBSettlementsProcessor::processNext()
{
    if (m_requests.isEmpty()) {
        emit finished();
        return;
    }
    const auto lowest = m_requests.begin();
    const uint settlementId = lowest.key();
    QBBill *bill = lowest.value();
    // Only a pending reference contains a bar; a real link or "-1" goes straight on to sending.
    const qsizetype bar = bill->vendorId.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        const QString kind = bill->vendorId.left(bar);
        const uint payeeId = recordId(bill->vendorId.mid(bar + 1));
        const QHash<uint, QString> &links = linksOf(kind);
        // Links learned from earlier exports are reused, so two settlements of one driver need one
        // export. A payee whose export gave no link is tried again with its next bill.
        const auto link = links.constFind(payeeId);
        if (link == links.constEnd()) {
            // The bill waits in requests while its payee is exported.
            IQBProcessor *payees = payeeExport(kind);
            // Connected before process() is called, so that an export finishing within that call
            // is noticed too.
            connect(payees, &IQBProcessor::finished, this,
                    [this, payees, kind, bill, payeeId] { onReferenceExported(payees, kind, bill, payeeId); });
            payees->process(m_companyId, {QString::number(payeeId)});
            return;
        }
        bill->vendorId = link.value();
    }
    // Taken out before sending, so that the next call moves on to the following settlement. The id
    // was copied above because the iterator is invalid after this.
    m_requests.erase(lowest);
    sendBill(settlementId, bill);
}

void QBSettlementsProcessor::onReferenceExported(IQBProcessor *payees, const QString &kind, QBBill *bill, uint payeeId)
{
    m_errors.append(payees->errors());
    QHash<uint, QString> &links = linksOf(kind);
    const QHash<uint, QString> learned = payees->listIds();
    for (auto it = learned.constBegin(); it != learned.constEnd(); ++it)
        links.insert(it.key(), it.value());
    // With a link or "-1" the reference has no bar any more, so processNext() goes on to send this
    // bill instead of exporting the payee again.
    bill->vendorId = links.value(payeeId, QStringLiteral("-1"));
    // This runs inside the export's own finished signal, so the object must not be deleted on the
    // spot.
    payees->deleteLater();
    processNext();
}

void QBSettlementsProcessor::sendBill(uint settlementId, QBBill *bill)
{
    // Reported only when the settlement's turn comes, so that it is counted as handled like the
    // others.
    const auto stored = m_settlementErrors.constFind(settlementId);
    if (stored != m_settlementErrors.constEnd()) {
        m_errors.append(tr("Settlement %1. %2").arg(QString::number(settlementId), stored.value()));
        emit handled(settlementId);
        return;
    }
    // Happens when no amount of the row counts, for example a paycheck of 0 without any charges.
    if (bill->lines.isEmpty()) {
        m_errors.append(tr("Settlement %1. The transaction is empty!").arg(settlementId));
        emit handled(settlementId);
        return;
    }
    // The connection captures this bill and its id. If the previous one stayed, the answer would
    // also be booked to the settlement before.
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    connect(m_requestProcessor, &QBRequestProcessor::finished, this,
            [this, settlementId, bill](QBResponseShared response) { handleResponse(settlementId, bill, response); });
    m_requestProcessor->process(m_config, bill);
}

void QBSettlementsProcessor::handleResponse(uint settlementId, QBBill *bill, const QBResponseShared &response)
{
    const QString error = m_requestProcessor->error();
    const QString qbId = response ? response->id() : QString();
    if (error.isEmpty()) {
        // Only a bill that had no id before stores the new one. The method then leaves without
        // emitting handled, which it does itself on its other paths.
        if (!qbId.isEmpty() && bill->id.isEmpty()) {
            saveListId(qbId, settlementId, SETTLEMENT, m_companyId);
            return;
        }
        emit handled(settlementId);
        return;
    }
    const QString status = response ? response->statusCode() : QString();
    QString text = error;
    QString message;
    // The likely causes are tried in order: missing payee, missing bank account, refused account.
    // The first two only put a hint before the error text, while the third can replace the whole
    // message.
    if (!bill->useCheck && (bill->vendorId.isEmpty() || bill->vendorId == QLatin1String("-1"))) {
        text.prepend(tr("Please choose and export driver Pay to Company first. "));
    } else if (bill->useCheck && bill->bankAccount.isEmpty()) {
        text.prepend(tr("Please fill Bank Account in QB configuration window. "));
    } else {
        bool isNumber = false;
        const int code = status.trimmed().toInt(&isNumber);
        if (isNumber && code == kAccountRefused) {
            for (const QBBillLine &line : std::as_const(bill->lines)) {
                // Lines without an account id have to be skipped, because contains() is true for
                // an empty text and such a charge would be blamed for the refusal.
                if (line.accountId.isEmpty() || !error.contains(line.accountId))
                    continue;
                const QString kindText = QBBill::lineKindName(line.kind);
                // Paychecks, fuel cards and tolls have no reference, and their account is set in
                // Preferences; a charge or an express code is named by its id instead.
                message = line.reference.isEmpty()
                    ? tr("Settlement %1. Error %2: Unable to transfer Account %3. Please select another %4 account in Preferences")
                          .arg(QString::number(settlementId), status, line.accountName, kindText)
                    : tr("Settlement %1, %2 %3. Error %4: Unable to transfer Account %5. Please select another account.")
                          .arg(QString::number(settlementId), kindText, line.reference, status, line.accountName);
                break;
            }
        }
    }
    // Also reached when the account was refused but the error text contains none of the bill's
    // account ids.
    if (message.isEmpty())
        message = tr("Settlement %1. Error %2: %3").arg(QString::number(settlementId), status, text);
    m_errors.append(message);
    emit handled(settlementId);
}

#include "moc_qbsettlementsprocessor.cpp"
