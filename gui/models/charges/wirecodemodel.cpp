/*
 * Extends the shared code editor with a settlement flag, which readFields and writeFields carry
 * from and to the record. A new code is preset first and announced as loaded only when the account
 * lookup has been answered.
 */
#include "gui/models/charges/wirecodemodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

WireCodeModel::WireCodeModel(QObject *parent)
    : CodeEditModel(QStringLiteral("wire-codes"), QStringLiteral("qrc:///qml/pages/edit/WireCodePage.qml"), parent)
{
}

void WireCodeModel::setAddToSettlement(bool add)
{
    assignField(m_addToSettlement, add);
}

void WireCodeModel::readFields(const QVariantMap &row)
{
    // A record without the key reads as false, whereas a new code starts with true.
    m_addToSettlement = row.value(QStringLiteral("addToSettlement")).toBool();
}

void WireCodeModel::writeFields(QVariantMap &body) const
{
    body.insert(QStringLiteral("addToSettlement"), m_addToSettlement);
}

void WireCodeModel::loadNew()
{
    presetCompany();
    startActive();
    setAddToSettlement(true);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Needs presetCompany to have run, as the account is looked up for that company.
    request->setQueryItems({{QStringLiteral("companyId"), invoicingCompany()}});
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        const QVariantMap row = result.firstRow();
        if (result.isSuccess() && !row.isEmpty()) {
            setAccountId(row.value(QStringLiteral("moneyCodesAccountId")).toString());
            emit dataChanged();
        }
        // Emitted on failure too, so the form still opens, just without a preset account.
        emit loaded(false);
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("quickbooks-money-codes-account"));
}

#include "moc_wirecodemodel.cpp"
