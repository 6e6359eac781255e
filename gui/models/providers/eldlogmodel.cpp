#include "gui/models/providers/eldlogmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/providers/eldprovidersmodel.h"
#include "core/rights/rightschecker.h"
#include "gui/models/providers/eldlog.h"

#include <QUrl>
#include <QUrlQuery>

#include <limits>

namespace {

// A time in seconds: -1 when the reply has none, 0 when it is no number; values
// beyond an int are held at its limits, so a huge time stays huge.
int secondsOf(const QVariantMap &row, const QString &key)
{
    if (!row.contains(key))
        return -1;
    bool ok = false;
    const double value = row.value(key).toDouble(&ok);
    if (!ok)
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

EldLogModel::EldLogModel(QObject *parent)
    : QObject(parent)
{
}

EldLogModel::~EldLogModel()
{
    delete m_eldLog;
}

void EldLogModel::setEldLog(EldLog *log)
{
    if (m_eldLog == log)
        return;
    replaceLog(log);
}

void EldLogModel::replaceLog(EldLog *log)
{
    // Views bound to the old log keep a valid object until the event loop deletes it.
    if (m_eldLog && m_eldLog != log)
        m_eldLog->deleteLater();
    m_eldLog = log;
    emit eldLogChanged();
}

void EldLogModel::loadHosStatus(uint truckId)
{
    if (truckId == 0)
        return;
    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        // An older load's reply would show another truck's state.
        if (serial == m_serial)
            takeHosStatus(result);
    }, Qt::QueuedConnection);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("truckId"), QString::number(truckId));
    request->getWithQuery(QUrl(QStringLiteral("eld-providers/hos-status")), query);
}

void EldLogModel::takeHosStatus(const HttpResult &result)
{
    if (!result.isSuccess()) {
        replaceLog(nullptr);
        emit failed(result.errorString());
        return;
    }
    const QVariantMap row = result.firstRow();
    auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    const QString driverEld = text("driverEld");
    const QString truckEld = text("truckEld");
    const std::optional<EldProvidersModel::Provider> provider =
        EldProvidersModel::providerFromName(text("eldProvider"));

    EldLog *log = nullptr;
    switch (provider.value_or(EldProvidersModel::None)) {
    case EldProvidersModel::ELD:
        log = new EldLog(true, true);
        if (RightsChecker::instance().hasRight(RightsChecker::ELD))
            log->setUnitId(text("unitId"));
        log->setProviderId(row.value(QStringLiteral("providerId")).toUInt());
        break;
    case EldProvidersModel::Motive:
    case EldProvidersModel::Samsara:
        log = new EldLog(!driverEld.isEmpty(), !truckEld.isEmpty());
        break;
    case EldProvidersModel::TrackEnsure:
    case EldProvidersModel::AlfaELD:
    case EldProvidersModel::SwiftELD:
        log = new EldLog(true, false);
        break;
    case EldProvidersModel::None:
        break;
    }
    if (log) {
        if (!text("location").isEmpty())
            log->setLocation(text("location"));
        // Without the driver's ELD id the provider's times and status are not the driver's.
        if (!driverEld.isEmpty()) {
            log->setError(text("error"));
            log->setBreakTime(secondsOf(row, QStringLiteral("breakTime")));
            log->setCycleTime(secondsOf(row, QStringLiteral("cycleTime")));
            log->setDriveTime(secondsOf(row, QStringLiteral("driveTime")));
            log->setShiftTime(secondsOf(row, QStringLiteral("shiftTime")));
            log->setStatus(text("status"));
        }
    }
    replaceLog(log);
}

#include "moc_eldlogmodel.cpp"
