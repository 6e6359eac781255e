#pragma once

#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/settlements/settlementsinterface.h"
#include "gui/models/settlements/settlementsitemslistmodel.h"

#include <QDate>
#include <QPointer>
#include <QTimer>

// A driver's preparation that stores a bare settlement on the server: select()
// asks the server for the driver's total up to the list's cutoff (its one table),
// save() posts "settlements" with the payee, the list's company and dates, that
// total and the run's scheduled job, and tells how it went through finished(bool).
class StoringPreparation : public SettlementsInterface
{
    Q_OBJECT
public:
    StoringPreparation(const QString &driverId, SettlementsItemsListModel *list)
        : SettlementsInterface(list), m_driverId(driverId), m_list(list)
    {
        setProgressMaximum(1);
    }

    double total() const { return m_total; }

    void select() override
    {
        setRefreshEnabled(false);
        resetProgress();
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
            if (result.isSuccess())
                m_total = result.firstRow().value(QStringLiteral("total")).toDouble();
            else
                emit error(result.errorString());
            stepProgress();
        });
        request->post(QStringLiteral("settlements/totals"),
                      HttpParams({{QStringLiteral("ids"), QStringList{m_driverId}},
                                  {QStringLiteral("type"), 0},
                                  {QStringLiteral("invoicingCompanyId"), m_list->invoicingCompanyId().toLongLong()},
                                  {QStringLiteral("cutoffDate"), m_list->cutoffDate().toString(Qt::ISODate)}}));
    }

    void save(const QString &jobId, bool sendImmediately) override
    {
        Q_UNUSED(sendImmediately)
        QVariantMap body{{QStringLiteral("driverId"), m_driverId.toLongLong()},
                         {QStringLiteral("type"), QStringLiteral("Driver")},
                         {QStringLiteral("total"), m_total},
                         {QStringLiteral("invoicingCompanyId"), m_list->invoicingCompanyId().toLongLong()},
                         {QStringLiteral("date"), m_list->settlementDate().toString(Qt::ISODate)},
                         {QStringLiteral("cutoffDate"), m_list->cutoffDate().toString(Qt::ISODate)}};
        if (!jobId.isEmpty())
            body.insert(QStringLiteral("scheduledJobID"), jobId.toLongLong());
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
            if (!result.isSuccess())
                emit error(result.errorString());
            emit finished(result.isSuccess());
        });
        request->post(QStringLiteral("settlements"), HttpParams(body));
    }

private:
    QString m_driverId;
    QPointer<SettlementsItemsListModel> m_list;
    double m_total = 0;
};
