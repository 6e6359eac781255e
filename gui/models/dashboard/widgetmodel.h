#pragma once

#include "core/network/httpscheduler.h"
#include "gui/models/dashboard/widgetfiltersmodel.h"

#include <QAbstractListModel>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class CustomPeriodListModel;
class HttpRequest;
class HttpResult;

// The base of the dashboard widgets' data models: one request at a time to the
// widget's server path, with the query read when the request goes out, and the
// filter controls the tile draws. A load that comes while the request runs is
// sent again 1 ms after that request finished. A failed reply, or none within a
// minute, is followed by the same request a minute later.
class WidgetModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(WidgetFiltersModel *filtersModel READ filtersModel CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool filtersVisible READ filtersVisible WRITE setFiltersVisible NOTIFY filtersVisibleChanged)

public:
    using Callback = std::function<void(const HttpResult &)>;

    // How long a sent request may go unanswered, and how long after a failed
    // reply the widget asks again.
    static constexpr qint64 RetryDelayMs = 60000;

    explicit WidgetModel(QObject *parent = nullptr);
    ~WidgetModel() override;

    WidgetFiltersModel *filtersModel() const { return m_filtersModel; }
    bool loading() const { return m_loading; }
    bool filtersVisible() const { return m_filtersVisible; }
    void setFiltersVisible(bool visible);

    Q_INVOKABLE virtual void load() = 0;
    // The query items of the widget's request; none by default.
    virtual QUrlQuery query() const;

    // The path with the items of query(), each value percent-encoded (RFC 3986).
    QUrl requestUrl(const QString &path) const;

signals:
    void loadingChanged();
    void filterChanged();
    void filtersVisibleChanged();
    void clear();
    void dateChanged();

protected:
    void setLoading(bool loading);
    // Sends GET path with the current query, or queues a repetition while the
    // current request runs; callback gets the successful replies.
    void request(const QString &path, QObject *context, const Callback &callback);
    // Drops the current request (its late reply with it) and makes a new one.
    void resetRequest();

    // The switches "Pickup"/"Delivery" on calcByPickup and "Day"/"Week" on calcPerDay,
    // with their option lists owned by the widget; shows the filters.
    void addPickupAndDayFilters();

    // title, or title followed by "(n)" when n of the names taken so far contain it.
    static QString distinctTitle(const QStringList &taken, const QString &title);

    // The period filter of the Top charts.
    // Has the period list compute the preset's dates unless the user entered them;
    // true when it did (the caller then emits dateChanged()).
    static bool applyPeriod(CustomPeriodListModel *periods, int period);
    // Drops the "Custom" row once another preset is chosen while no dates are entered by hand.
    static void updateCustomRow(CustomPeriodListModel *periods, int period);
    // "dateFrom" and "dateTo" of the period list.
    static QUrlQuery periodQuery(const CustomPeriodListModel *periods);

private:
    void send(const QString &path, QObject *context, const Callback &callback);
    void scheduleRetry(const QString &path, QObject *context, const Callback &callback);

    WidgetFiltersModel *m_filtersModel = nullptr;
    HttpRequest *m_request = nullptr;
    HttpScheduler::TimerId m_retryTimer = 0;
    bool m_loading = false;
    bool m_filtersVisible = false;
};
