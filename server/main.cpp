#include "server/app/serveroptions.h"
#include "server/app/velquorserver.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velquor-server"));

    standin::ServerOptions options;
    QString error;
    if (!options.parse(QCoreApplication::arguments(), &error)) {
        const bool help = QCoreApplication::arguments().contains(QStringLiteral("--help"))
                          || QCoreApplication::arguments().contains(QStringLiteral("-h"));
        std::fprintf(help ? stdout : stderr, "%s\n", qPrintable(error));
        return help ? 0 : 2;
    }

    standin::VelquorServer server(options);
    if (!server.start(&error)) {
        std::fprintf(stderr, "velquor-server: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("velquor-server listening on %s\n", qPrintable(server.apiBaseUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}
