#include "server/app/serveroptions.h"
#include "server/app/velquorserver.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Each open event stream holds a descriptor: allow as many as the system lets us.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }

    // The server shows no window, but PDF exports draw text, which needs the GUI
    // application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
