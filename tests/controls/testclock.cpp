#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QQmlEngine>

// Lets the page tests of the controls fix the company's clock:
//   TestClock.fix("2025-01-01T03:00:00Z", "America/Chicago") / TestClock.release()
class TestClock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Now is the UTC instant `utc` for every reader of the company's date, in the company zone `zone`.
    Q_INVOKABLE bool fix(const QString &utc, const QString &zone)
    {
        const QDateTime instant = QDateTime::fromString(utc, Qt::ISODate);
        if (!instant.isValid())
            return false;
        ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, zone);
        DateHelper::setClock([instant] { return instant.toUTC(); });
        return DateHelper::serverTimeZone().id() == zone.toUtf8();
    }

    Q_INVOKABLE void release() { DateHelper::setClock(nullptr); }
};

static void registerTestClock()
{
    qmlRegisterSingletonType<TestClock>("tms.test", 1, 0, "TestClock",
                                        [](QQmlEngine *, QJSEngine *) -> QObject * { return new TestClock; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTestClock)

#include "testclock.moc"
