#include "gui/models/providers/eldlog.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/providers/eldlogininfo.h"

namespace {

QString orNotAvailable(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

} // namespace

EldLog::EldLog(bool hasHOS, bool hasLocation, QObject *parent)
    : QObject(parent)
    , m_hasHOS(hasHOS)
    , m_hasLocation(hasLocation)
{
}

QString EldLog::status() const
{
    return orNotAvailable(m_status);
}

QString EldLog::location() const
{
    return orNotAvailable(m_location);
}

void EldLog::setCycleTime(int seconds)
{
    m_cycleTime = seconds;
    emit cycleTimeChanged();
}

void EldLog::setShiftTime(int seconds)
{
    m_shiftTime = seconds;
    emit shiftTimeChanged();
}

void EldLog::setDriveTime(int seconds)
{
    m_driveTime = seconds;
    emit driveTimeChanged();
}

void EldLog::setBreakTime(int seconds)
{
    m_breakTime = seconds;
    emit breakTimeChanged();
}

void EldLog::setProviderId(uint id)
{
    m_providerId = id;
    emit providerIdChanged();
}

void EldLog::setUnitId(const QString &unitId)
{
    m_unitId = unitId;
    emit unitIdChanged();
}

void EldLog::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

void EldLog::setStatus(const QString &status)
{
    m_status = status;
    emit statusChanged();
}

void EldLog::setLocation(const QString &location)
{
    m_location = location;
    emit locationChanged();
}

QString EldLog::timeText(int seconds)
{
    if (seconds < 0)
        return QString();
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    return QStringLiteral("%1%2:%3%4")
        .arg(hours < 10 ? QStringLiteral("0") : QString())
        .arg(hours)
        .arg(minutes < 10 ? QStringLiteral("0") : QString())
        .arg(minutes);
}

void EldLog::retrieveLoginInfo()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (const std::optional<EldLoginInfo> info = EldLoginInfo::fromReply(result))
            emit loginInfoReceived(info->title, info->host, info->login, info->password);
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("main/rovilo-view/%1").arg(m_providerId));
}

#include "moc_eldlog.cpp"
