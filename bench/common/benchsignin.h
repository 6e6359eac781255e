#pragma once

#include "standinserver.h"

#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"

#include <QByteArray>
#include <QJsonObject>

#include <cstdio>
#include <memory>

// Points the client's network layer at a running stand-in, signed in to the demo
// freight company as its administrator (the stand-in's shared secrets handed to
// the client first, the tenant's name kept as a sign-in keeps it). Returns the
// granted reply; empty when the sign-in failed.
inline QJsonObject signInBenchClient(const StandInServer &server)
{
    qputenv("VELQUOR_SHARED_SECRETS", server.secretsPath().toUtf8());
    const QJsonObject granted = server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                              server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant));
    HttpManager::instance()->setHost(server.host());
    HttpManager::instance()->setTokens(granted.value(QStringLiteral("token")).toObject());
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(QStringLiteral("tenant")).toString());
    return granted;
}

// The access token of a granted reply, as an Authorization header carries it.
inline QByteArray accessTokenOf(const QJsonObject &granted)
{
    return granted.value(QStringLiteral("token")).toObject().value(QStringLiteral("accessToken")).toString().toUtf8();
}

// Starts the stand-in for a benchmark: builtProgram (the velquor-server built with
// the project) unless TMS_SERVER_BIN names another. Null, with the reason printed,
// when it did not start.
inline std::unique_ptr<StandInServer> startBenchStandIn(const char *builtProgram)
{
    if (qEnvironmentVariableIsEmpty("TMS_SERVER_BIN"))
        qputenv("TMS_SERVER_BIN", builtProgram);
    auto server = std::make_unique<StandInServer>();
    if (!server->isRunning()) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(server->errorString()));
        return nullptr;
    }
    return server;
}
