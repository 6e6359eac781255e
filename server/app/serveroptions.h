#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace standin {

// The command line of velquor-server.
struct ServerOptions
{
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 8470;
    QString dataFolder;
    QString seed;                       // "" or "demo"
    bool testControl = false;
    QString demoPassword;               // --demo-password or VELQUOR_DEMO_PASSWORD
    qint64 maxBodyBytes = 64ll * 1024 * 1024;
    int tokenLifetimeSeconds = 3600;
    int keepAliveMs = 30000;
    int maxConnections = 0;             // 0: 10,000; fewer when the descriptor limit says so
    int headTimeoutMs = 10000;          // a request head must arrive within this time
    int bodyTimeoutMs = 30000;          // a body within this time (plus its size at a modest rate)
    int loadBoardStepMs = 1000;         // one step of a load-board booking (a DAT booking takes ten)
    QString secretsPath;                // the shared secrets file
    QString seedCacheFolder;            // --seed-cache: where seeded demo stores are kept for other servers

    // The settings a seeded store may depend on, for the seed cache's key: every
    // one but where the server listens and keeps its files (a new setting joins).
    QByteArray seedSettings() const;

    // Parses the arguments (the program name first); false with a message when
    // they do not make sense.
    bool parse(const QStringList &arguments, QString *error);
};

} // namespace standin
