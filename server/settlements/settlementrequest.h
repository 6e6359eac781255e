#pragma once

#include "server/settlements/settlementcalculator.h"

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace standin {

class RequestContext;
class Response;

// What the settlement routes read alike from a request: the right they all need,
// the scope the calculator reads payees and items in, the invoicing company and
// cutoff date of a preparation, and the calculator made from them.
namespace SettlementRequest {

// Right "settlements", else 403.
void requireRight(RequestContext &ctx);
// The caller's tenant without field guards: the calculator reads payees whole.
RecordScope fullScope(RequestContext &ctx);
// A company setting as a flag: the company's own value, else company 0's; set
// only as a non-zero number.
bool setting(RequestContext &ctx, const QString &name, qint64 companyId);
// What the company's fuel switches ("SettlementsNotIncludeFuelFees",
// "SettlementsFuelWithoutDiscount") make a fuel-card transaction cost its driver.
SettlementCalculator::FuelTerms fuelTerms(RequestContext &ctx, qint64 companyId);
// A company id of the caller's tenant as a number or a text; 0 for "any company" (else 400).
qint64 companyOf(RequestContext &ctx, const QJsonValue &value, const QString &key = QStringLiteral("invoicingCompanyId"));
// A "yyyy-MM-dd" date (else 400 naming `key`).
QDate dateOf(const QString &text, const QString &key = QStringLiteral("cutoffDate"));
SettlementCalculator calculator(RequestContext &ctx, qint64 companyId, QDate cutoff);
// "ids": an array of positive whole numbers, as texts or numbers; duplicates once (else 400).
QList<qint64> bodyIds(const QJsonObject &body);
// Whole cents as a money value of a reply.
QJsonValue money(qint64 cents);
// The vendor of the caller's tenant that `vendorId` names; an empty object for 0 or
// less, a 400 naming `key` for an id that names none.
QJsonObject vendorOf(RequestContext &ctx, qint64 vendorId, const QString &key);
// The bank data a NACHA entry pays to, as a settlement keeps it ("routingNumber",
// "accountNumber"): the pay-to vendor's ("routing", "accountNumber"), else, without
// a vendor, the payee's own.
QJsonObject bankData(const QJsonObject &vendor, const QJsonObject &payee);
// The name a vendor is paid under: its "name", else its "vendorName".
QString vendorName(const QJsonObject &vendor);

// What saving a settlement reads and answers alike for every payee kind:
// The ids of a body array of {"id"} (absent: none), each once (else 400).
QList<qint64> entryIds(const QJsonObject &body, const QString &key);
// Refuses (409) a body whose money figures are more than a cent off what its items
// give; 400 for a figure that is not a number. `who` names the payee in the text.
void checkFigures(const QJsonObject &body, const SettlementCalculator::PayeeSums &sums, const QString &who);
// The query's "jobId": a scheduled job of the tenant (else 400); 0 when absent.
qint64 scheduledJobOf(RequestContext &ctx);
// After the settlements were created: each joins the job that sends it, and with
// "sendImmediately=1" each is mailed at once; the first one answers, the second
// as its "pairedSettlement", mail failures as "sendErrors".
Response answerSaved(RequestContext &ctx, const QList<QJsonObject> &created);

} // namespace SettlementRequest

} // namespace standin
