#include "core/rights/rightschecker.h"

#include <QCoreApplication>
#include <QQmlEngine>

// Lets page tests set the signed-in user's type and rights:
//   TestRights.set(0, [Right numbers]) / TestRights.set(4, []) for an administrator
//   TestRights.setUserId(id), TestRights.userId()
class TestRights : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void set(int userType, const QList<int> &rights)
    {
        RightsChecker::instance().setUserType(userType);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    }
    // The signed-in user's id as pages read it (0: the service's own operator);
    // pages created afterwards see it.
    Q_INVOKABLE void setUserId(uint userId) { RightsChecker::instance().setUserId(userId); }
    Q_INVOKABLE uint userId() const { return RightsChecker::instance().userId(); }
};

static void registerTestRights()
{
    qmlRegisterSingletonType<TestRights>("tms.test", 1, 0, "TestRights",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new TestRights; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTestRights)

#include "testrights.moc"
