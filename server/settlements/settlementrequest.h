#pragma once

#include "server/settlements/settlementcalculator.h"

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace standin {

class RequestContext;

// What the settlement routes read alike from a request: the right they all need,
// the scope the calculator reads payees and items in, the invoicing company and
// cutoff date of a preparation, and the calculator made from them.
namespace SettlementRequest {

// Right "settlements", else 403.
void requireRight(RequestContext &ctx);
// The caller's tenant without field guards: the calculator reads payees whole.
RecordScope fullScope(RequestContext &ctx);
// A company setting as a flag: the company's own value, else company 0's.
bool setting(RequestContext &ctx, const QString &name, qint64 companyId);
// A company id of the caller's tenant as a number or a text; 0 for "any company" (else 400).
qint64 companyOf(RequestContext &ctx, const QJsonValue &value, const QString &key = QStringLiteral("invoicingCompanyId"));
// A "yyyy-MM-dd" date (else 400 naming `key`).
QDate dateOf(const QString &text, const QString &key = QStringLiteral("cutoffDate"));
SettlementCalculator calculator(RequestContext &ctx, qint64 companyId, QDate cutoff);
// "ids": an array of positive whole numbers, as texts or numbers; duplicates once (else 400).
QList<qint64> bodyIds(const QJsonObject &body);
// Whole cents as a money value of a reply.
QJsonValue money(qint64 cents);

} // namespace SettlementRequest

} // namespace standin
