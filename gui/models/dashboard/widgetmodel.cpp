/*
 * Runs the request cycle shared by the dashboard widgets. A subclass's load() calls request(),
 * which either waits for the running request or goes on to send(); send() builds the URL, replaces
 * the request object and starts the timer. Success ends in the callback, failure in
 * scheduleRetry(), which leads back to request(). Both kinds of waiting share m_retryTimer, so it
 * must be stopped before a new timer is stored in it.
 */
#include "gui/models/dashboard/widgetmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/dashboard/widgetfiltersmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/customperiodlistmodel.h"

#include <QPointer>

#include <algorithm>

WidgetModel::WidgetModel(QObject *parent)
    : QAbstractListModel(parent)
    // Owned by the widget, so that it goes with the widget when the dashboard is rebuilt.
    , m_filtersModel(new WidgetFiltersModel(this))
{
    // load() is virtual, so a changed filter runs the subclass's version and with it a request
    // carrying the new query.
    connect(this, &WidgetModel::filterChanged, this, &WidgetModel::load);
}

WidgetModel::~WidgetModel()
{
    HttpScheduler::instance()->stop(m_retryTimer);
    // The request object has no parent, so it must be released here; null means nothing was ever
    // sent.
    if (m_request) {
        m_request->disconnect(this);
        m_request->deleteLater();
    }
}

void WidgetModel::setFiltersVisible(bool visible)
{
    if (m_filtersVisible == visible)
        return;
    m_filtersVisible = visible;
    emit filtersVisibleChanged();
}

void WidgetModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

QUrlQuery WidgetModel::query() const
{
    return {};
}

QUrl WidgetModel::requestUrl(const QString &path) const
{
    QStringList items;
    const auto pairs = query().queryItems(QUrl::FullyDecoded);
    for (const auto &[key, value] : pairs) {
        // Encoding key and value separately keeps their own "&" and "=" from splitting the query:
        // the value "A&B 1" becomes "A%26B%201". Strict mode below then takes the text as already
        // encoded.
        items.append(QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    QUrl url(path);
    if (!items.isEmpty())
        url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

void WidgetModel::request(const QString &path, QObject *context, const Callback &callback)
{
    if (m_request && m_request->isBusy()) {
        QPointer<WidgetModel> self(this);
        // Queued, so the repetition starts after the direct handlers of finished have run. If the
        // running request failed, the repetition's send() stops the retry timer set by that
        // failure. If it timed out instead, resetRequest() drops this connection, and the resend
        // reads the query anew.
        connect(
            m_request, &HttpRequest::finished, context,
            [self, path, context, callback]() {
                if (!self)
                    return;
                HttpScheduler::instance()->start(1, context, [self, path, context, callback]() {
                    if (self)
                        self->request(path, context, callback);
                });
            },
            Qt::QueuedConnection);
        return;
    }
    send(path, context, callback);
}

void WidgetModel::send(const QString &path, QObject *context, const Callback &callback)
{
    const QUrl url = requestUrl(path);
    resetRequest();
    QPointer<WidgetModel> self(this);
    connect(m_request, &HttpRequest::finished, context, [self, path, context, callback](const HttpResult &result) {
        if (!self)
            return;
        // Stopped before the result is looked at, or the answered request would be sent again when
        // its time ran out.
        HttpScheduler::instance()->stop(self->m_retryTimer);
        if (result.isSuccess()) {
            callback(result);
            return;
        }
        self->scheduleRetry(path, context, callback);
    });
    // A request that stays unanswered is given up and sent afresh.
    HttpScheduler::instance()->stop(m_retryTimer);
    // Calls send() rather than request(): the unanswered request may still be busy, and request()
    // would only wait for it to finish.
    m_retryTimer = HttpScheduler::instance()->start(RetryDelayMs, context, [self, path, context, callback]() {
        if (self)
            self->send(path, context, callback);
    });
    // Fully encoded, so that the escapes made by requestUrl() go out unchanged.
    m_request->get(url.toString(QUrl::FullyEncoded));
}

void WidgetModel::scheduleRetry(const QString &path, QObject *context, const Callback &callback)
{
    QPointer<WidgetModel> self(this);
    HttpScheduler::instance()->stop(m_retryTimer);
    m_retryTimer = HttpScheduler::instance()->start(RetryDelayMs, context, [self, path, context, callback]() {
        if (self)
            self->request(path, context, callback);
    });
}

void WidgetModel::resetRequest()
{
    if (m_request) {
        m_request->disconnect();
        m_request->deleteLater();
    }
    m_request = new HttpRequest;
}

QString WidgetModel::distinctTitle(const QStringList &taken, const QString &title)
{
    // Counts names that contain the title anywhere, so earlier numbered ones count too: with
    // "North" and "North(1)" taken, "North" becomes "North(2)".
    const qsizetype count = std::count_if(taken.cbegin(), taken.cend(),
                                          [&title](const QString &name) { return name.contains(title); });
    return count > 0 ? QStringLiteral("%1(%2)").arg(title).arg(count) : title;
}

bool WidgetModel::applyPeriod(CustomPeriodListModel *periods, int period)
{
    if (periods->customDate())
        return false;
    periods->setPeriod(period);
    return true;
}

void WidgetModel::updateCustomRow(CustomPeriodListModel *periods, int period)
{
    // While hand-entered dates are in force the row stays, whatever preset is passed.
    if (period != CustomPeriodListModel::Custom && !periods->customDate())
        periods->removeItem(int(CustomPeriodListModel::Custom));
}

QUrlQuery WidgetModel::periodQuery(const CustomPeriodListModel *periods)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("dateFrom"), periods->dateFrom().toString(QStringLiteral("yyyy-MM-dd")));
    query.addQueryItem(QStringLiteral("dateTo"), periods->dateTo().toString(QStringLiteral("yyyy-MM-dd")));
    return query;
}

void WidgetModel::addPickupAndDayFilters()
{
    // The filter rows hold these lists only through QPointers, so the widget has to own them. Each
    // call adds both filters again.
    auto *type = new ComboBoxListModel(this);
    type->addItem(tr("Pickup"), 1);
    type->addItem(tr("Delivery"), 0);
    auto *period = new ComboBoxListModel(this);
    period->addItem(tr("Day"), 1);
    period->addItem(tr("Week"), 0);
    m_filtersModel->addFilter(WidgetFiltersModel::Switch, QStringLiteral("calcByPickup"), type);
    m_filtersModel->addFilter(WidgetFiltersModel::Switch, QStringLiteral("calcPerDay"), period);
    setFiltersVisible(true);
}

#include "moc_widgetmodel.cpp"
