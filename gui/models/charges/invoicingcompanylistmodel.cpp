/*
 * Fills a company combo box with the reply to a single request, which the constructor sends.
 * handleReply orders the rows and swaps them in with one reset, also when the request failed.
 */
#include "gui/models/charges/invoicingcompanylistmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"

InvoicingCompanyListModel::InvoicingCompanyListModel(QObject *parent)
    : InvoicingCompanyListModel({}, false, parent)
{
}

InvoicingCompanyListModel::InvoicingCompanyListModel(const QPair<QString, QString> &query, bool emptyFirst,
                                                     QObject *parent)
    : ComboBoxListModel(parent)
    , m_emptyFirst(emptyFirst)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    if (!query.first.isEmpty() && !query.second.isEmpty())
        request->setQueryItems({query});
    // Queued, so the reply is handled from the event loop and never inside the constructor; the
    // creator can still connect to modelReset or set emptyFirst.
    connect(request, &HttpRequest::finished, this, &InvoicingCompanyListModel::handleReply, Qt::QueuedConnection);
    request->get(QStringLiteral("companies/invoicing-list"));
}

void InvoicingCompanyListModel::handleReply(const HttpResult &result)
{
    const QString ownCompany = ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toString();
    QList<Item> entries;
    if (result.isSuccess() && result.parser) {
        for (int row = 0; row < result.parser->rows().size(); ++row) {
            const QVariantMap company = result.parser->rowMap(row);
            Item entry{company.value(QStringLiteral("name")).toString(), company.value(QStringLiteral("id")).toString(),
                        QString(), company.value(QStringLiteral("extraData")).toString()};
            // Rows A, B, C with C as the own company become C, A, B; the others keep the server's
            // order.
            if (!ownCompany.isEmpty() && entry.value.toString() == ownCompany)
                entries.prepend(entry);
            else
                entries.append(entry);
        }
    }
    // Added last so that it stands even before the own company; after a failed request it is the
    // only entry.
    if (m_emptyFirst)
        entries.prepend(Item{QStringLiteral(" "), QString(), QString(), QString()});
    resetItems(entries);
}

#include "moc_invoicingcompanylistmodel.cpp"
