#include "gui/tools/quickbooks/quickbooksconfig.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/settings/configurationmanager.h"

#include <QDir>
#include <QMetaEnum>
#include <QPointer>
#include <QStandardPaths>

namespace {

QString companyFileKey(uint companyId)
{
    return QStringLiteral("QuickBooksCompanyFile_%1").arg(companyId);
}

// The enumerator whose key is text, -1 for any other text.
int typeOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return -1;
    const QString text = value.toString();
    if (text == QLatin1String("Desktop"))
        return QuickBooksConfig::Desktop;
    if (text == QLatin1String("Online"))
        return QuickBooksConfig::Online;
    return -1;
}

// A text cell; a number or anything else where a text stands gives "".
QString textOf(const QVariantMap &row, const char *key)
{
    const QVariant value = row.value(QLatin1String(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

DB::ForeignKey keyOf(const QVariantMap &row, const char *key)
{
    const QVariant value = row.value(QLatin1String(key));
    if (value.typeId() == QMetaType::QString)
        return DB::ForeignKey(value.toString());
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? DB::ForeignKey(QString::number(number)) : DB::ForeignKey();
}

} // namespace

QuickBooksConfig::QuickBooksConfig(QObject *parent)
    : QObject(parent)
{
}

QString QuickBooksConfig::notConnectedText()
{
    return tr("Error: Quickbooks is not connected in Preferences");
}

void QuickBooksConfig::load(uint companyId)
{
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    QUrlQuery query;
    HttpListRequest::setFields(
        query, {QStringLiteral("id"), QStringLiteral("realmId"), QStringLiteral("type"),
                QStringLiteral("invoiceItem"), QStringLiteral("invoiceItemOwner"), QStringLiteral("invoiceItemLease"),
                QStringLiteral("invoiceMemo"), QStringLiteral("generateInvoice"), QStringLiteral("bankAccount"),
                QStringLiteral("useChecks"), QStringLiteral("sandbox"), QStringLiteral("rewriteExisting"),
                QStringLiteral("fuelCardsAccountId"), QStringLiteral("fuelCardsOwnerAccountId"),
                QStringLiteral("fuelCardsLeaseAccountId"), QStringLiteral("moneyCodesAccountId"),
                QStringLiteral("moneyCodesOwnerAccountId"), QStringLiteral("moneyCodesLeaseAccountId"),
                QStringLiteral("paycheckAccountId"), QStringLiteral("paycheckOwnerAccountId"),
                QStringLiteral("paycheckLeaseAccountId"), QStringLiteral("tollsAccountId"),
                QStringLiteral("tollsOwnerAccountId"), QStringLiteral("tollsLeaseAccountId"),
                QStringLiteral("loggedIn"), QStringLiteral("paycheckAccountIdStaff")});
    HttpListRequest::setSearch(
        query, {filters.formatColumnFilter(QStringLiteral("companyId"), HttpFilterFormatter::Equal, companyId)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);

    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, companyId](const HttpResult &result) { onListReply(companyId, result); }, Qt::QueuedConnection);
    request->list(QStringLiteral("quickbooks-providers"), query);
}

void QuickBooksConfig::onListReply(uint loadedCompanyId, const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit finished(result.errorString());
        return;
    }
    const QVariantMap row = result.firstRow();
    if (row.isEmpty()) {
        emit finished(notConnectedText());
        return;
    }
    companyId = loadedCompanyId;
    id = keyOf(row, "id");
    type = typeOf(row.value(QStringLiteral("type")));
    invoiceItem = textOf(row, "invoiceItem");
    invoiceItemOwner = textOf(row, "invoiceItemOwner");
    invoiceItemLease = textOf(row, "invoiceItemLease");
    invoiceMemo = textOf(row, "invoiceMemo");
    bankAccount = textOf(row, "bankAccount");
    generateInvoice = row.value(QStringLiteral("generateInvoice")).toBool();
    useChecks = row.value(QStringLiteral("useChecks")).toBool();
    sandbox = row.value(QStringLiteral("sandbox")).toBool();
    rewriteExisting = row.value(QStringLiteral("rewriteExisting")).toBool();
    fuelCardsAccountId = keyOf(row, "fuelCardsAccountId");
    fuelCardsOwnerAccountId = keyOf(row, "fuelCardsOwnerAccountId");
    fuelCardsLeaseAccountId = keyOf(row, "fuelCardsLeaseAccountId");
    moneyCodesAccountId = keyOf(row, "moneyCodesAccountId");
    moneyCodesOwnerAccountId = keyOf(row, "moneyCodesOwnerAccountId");
    moneyCodesLeaseAccountId = keyOf(row, "moneyCodesLeaseAccountId");
    paycheckAccountId = keyOf(row, "paycheckAccountId");
    paycheckOwnerAccountId = keyOf(row, "paycheckOwnerAccountId");
    paycheckLeaseAccountId = keyOf(row, "paycheckLeaseAccountId");
    tollsAccountId = keyOf(row, "tollsAccountId");
    tollsOwnerAccountId = keyOf(row, "tollsOwnerAccountId");
    tollsLeaseAccountId = keyOf(row, "tollsLeaseAccountId");
    paycheckAccountIdStaff = keyOf(row, "paycheckAccountIdStaff");
    const bool loggedIn = row.value(QStringLiteral("loggedIn")).toBool();

    if (type != Online) {
        emit finished();
        return;
    }
    // A row without a usable id can name no token: never ".../0/token".
    bool ok = false;
    const uint providerId = id.text().toUInt(&ok);
    if (!loggedIn || !ok || providerId == 0) {
        emit finished(notConnectedText());
        return;
    }
    requestToken(providerId, this, [this](const QString &errorText) { onLoadToken(errorText); });
}

void QuickBooksConfig::onLoadToken(const QString &errorText)
{
    if (errorText.isEmpty() && (token.isEmpty() || realmId.isEmpty()))
        emit finished(QStringLiteral("Error: Quickbooks is not connected in Preferences"));
    else
        emit finished(errorText);
}

void QuickBooksConfig::requestToken(uint providerId, QObject *context, TokenCallback callback, bool refresh)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    if (refresh)
        request->setQueryItems({{QStringLiteral("refresh"), QStringLiteral("true")}});
    // The reply writes this object: dropped when either it or context is gone.
    QPointer<QuickBooksConfig> self(this);
    connect(request, &HttpRequest::finished, context, [self, callback](const HttpResult &result) {
        if (!self)
            return;
        const QVariantMap row = result.firstRow();
        if (result.isSuccess() && !row.isEmpty()) {
            self->token = row.value(QStringLiteral("token")).toString();
            self->realmId = row.value(QStringLiteral("realmId")).toString();
        }
        if (callback)
            callback(result.isSuccess() ? QString() : result.errorString());
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("quickbooks-providers/%1/token").arg(providerId));
}

QString QuickBooksConfig::invoiceItemFor(int driverType) const
{
    const QString *item = nullptr;
    if (driverType == 2)
        item = &invoiceItemOwner;
    else if (driverType == 3)
        item = &invoiceItemLease;
    return item && !item->isEmpty() ? *item : invoiceItem;
}

QString QuickBooksConfig::getCompanyFile(uint companyId)
{
    return ConfigurationManager::instance().getLocalValue(companyFileKey(companyId)).toString();
}

void QuickBooksConfig::setCompanyFile(uint companyId, const QString &companyFile)
{
    ConfigurationManager::instance().setLocalValue(companyFileKey(companyId), companyFile);
}

QUrl QuickBooksConfig::companyFilePath() const
{
#ifdef Q_OS_WIN
    return QUrl::fromLocalFile(QStringLiteral("C:/Users/Public/Documents/Intuit/QuickBooks/Company Files"));
#else
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
#endif
}

#include "moc_quickbooksconfig.cpp"
