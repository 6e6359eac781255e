#include "standinserver.h"

#include <QTest>

class TestServerSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    }

    void init() { m_server.reset(); }

    void singleTenantSignIn()
    {
        const auto first = m_server.callJson("POST", "auth/login",
                                             {{"login", StandInServer::kDispatcher},
                                              {"password", m_server.demoPassword()}});
        QCOMPARE(first.status, 200);
        const QJsonArray tenants = first.object().value("tenants").toArray();
        QCOMPARE(tenants.size(), 1);
        QCOMPARE(tenants[0].toObject().value("id").toString(), QString(StandInServer::kFreightTenant));

        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, m_server.demoPassword(),
                                                    StandInServer::kFreightTenant);
        QVERIFY(!granted.isEmpty());
        QCOMPARE(granted.value("tenant").toString(), QString(StandInServer::kFreightTenant));
    }

private:
    StandInServer m_server;
};

QTEST_GUILESS_MAIN(TestServerSession)
#include "tst_server_session.moc"
