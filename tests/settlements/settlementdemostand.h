#pragma once

#include "../network/networkfixture.h"
#include "temporaryhome.h"

#include <QLocale>

#include <memory>

// What a settlement test program runs against: a home of its own, the stand-in
// with the settlement demo, the client signed in to it as the administrator, and
// the id of the main company whose payees the demo fills. start() fails the test
// that calls it when a step fails; `company` stays 0 then.
struct SettlementDemoStand
{
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    qint64 company = 0;

    void start()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        // The settlement demo: the payees every case reads.
        QCOMPARE(server->call("POST", "/test-control/settlement-demo").status, 200);
        prepareClientFor(*server);
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        const auto admin = StandInServer::sessionHeaders(server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                        server->demoPassword(),
                                                                        QString::fromLatin1(StandInServer::kFreightTenant)));
        company = server->call("GET", "companies/list?fields=id&sort=id||ASC&limit=1", {}, admin)
                      .object().value("items").toArray().first().toObject().value("id").toInteger();
    }
};
