/*
 * Reads the command line into the server's options and checks each value before the server uses
 * it. parse() stops at the first problem, puts a message in *error and returns false, so later
 * checks can rely on fields set by earlier ones. seedSettings() packs a chosen part of the options
 * into bytes, in which equal settings give equal bytes.
 */
#include "server/app/serveroptions.h"

#include "server/security/sharedsecrets.h"

#include <QCommandLineParser>
#include <QDataStream>
#include <QStandardPaths>

namespace standin {

// The fields are written one after another without names, so changing their order or a type
// changes the bytes for the same options. Host, port, data folder, cache folder and secrets path
// are left out: servers that differ only in those get the same result.
QByteArray ServerOptions::seedSettings() const
{
    QByteArray settings;
    QDataStream stream(&settings, QIODevice::WriteOnly);
    stream << seed << testControl << demoPassword << maxBodyBytes << tokenLifetimeSeconds << keepAliveMs
           << maxConnections << headTimeoutMs << bodyTimeoutMs << loadBoardStepMs;
    return settings;
}

// The list must begin with the program name, which QCommandLineParser skips. error must not be
// null. Fields are assigned along the way, so after a false return some already hold new values
// and the object should not be used as a full set of options.
bool ServerOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velquor stand-in server: the service's REST API under /api/app/."));
    parser.addHelpOption();
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (8470; 0 = any)."),
                                        QStringLiteral("port"), QStringLiteral("8470"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."),
                                        QStringLiteral("folder"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed an empty store: demo."),
                                        QStringLiteral("name"));
    const QCommandLineOption testControlOption(
        QStringLiteral("test-control"), QStringLiteral("Serve the test control under /test-control/ (loopback only)."));
    const QCommandLineOption demoPasswordOption(
        QStringLiteral("demo-password"),
        QStringLiteral("Password of the demo users (else VELQUOR_DEMO_PASSWORD)."), QStringLiteral("password"));
    const QCommandLineOption maxBodyOption(QStringLiteral("max-body-size"),
                                           QStringLiteral("Largest request body in bytes (67108864)."),
                                           QStringLiteral("bytes"), QStringLiteral("67108864"));
    const QCommandLineOption tokenLifetimeOption(QStringLiteral("token-lifetime"),
                                                 QStringLiteral("Access token lifetime in seconds (3600)."),
                                                 QStringLiteral("seconds"), QStringLiteral("3600"));
    const QCommandLineOption keepAliveOption(QStringLiteral("keepalive-interval"),
                                             QStringLiteral("Event stream keep-alive interval in ms (30000)."),
                                             QStringLiteral("ms"), QStringLiteral("30000"));
    // Has no default value, unlike the other numeric options, so that parse() can leave
    // maxConnections as it was when the option is absent.
    const QCommandLineOption maxConnectionsOption(
        QStringLiteral("max-connections"),
        QStringLiteral("Most open connections (10000; fewer when the descriptor limit says so)."),
        QStringLiteral("count"));
    const QCommandLineOption headTimeoutOption(QStringLiteral("head-timeout"),
                                               QStringLiteral("Time a request head may take to arrive in ms (10000)."),
                                               QStringLiteral("ms"), QStringLiteral("10000"));
    const QCommandLineOption bodyTimeoutOption(
        QStringLiteral("body-timeout"),
        QStringLiteral("Time a request body may take to arrive in ms, plus 1 s per 16 KiB (30000)."),
        QStringLiteral("ms"), QStringLiteral("30000"));
    const QCommandLineOption loadBoardStepOption(
        QStringLiteral("load-board-step"),
        QStringLiteral("Length of one step of a load-board booking in ms (1000; a DAT booking takes ten)."),
        QStringLiteral("ms"), QStringLiteral("1000"));
    const QCommandLineOption seedCacheOption(
        QStringLiteral("seed-cache"),
        QStringLiteral("Folder where a seeded demo store is kept, and taken up by the servers that seed next with the "
                       "same program, secrets, demo password and options in the same hour (test runs)."),
        QStringLiteral("folder"));
    parser.addOptions({hostOption, portOption, dataOption, seedOption, testControlOption, demoPasswordOption,
                       maxBodyOption, tokenLifetimeOption, keepAliveOption, maxConnectionsOption, headTimeoutOption,
                       bodyTimeoutOption, loadBoardStepOption, seedCacheOption});
    // parse() only reports unknown options and missing values, where process() would print a
    // message and end the program itself.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Help also returns false, with the help text in *error, so the caller can't tell it from a
    // failure by the return value. It comes before the value checks: "--help --port x" shows the
    // help, not the port error.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst());
        return false;
    }

    if (!host.setAddress(parser.value(hostOption))) {
        *error = QStringLiteral("--host needs an IP address, not \"%1\".").arg(parser.value(hostOption));
        return false;
    }
    bool ok = false;
    // toUInt() clears ok for "-1", "abc" and an empty text; 65536 converts but fails the range
    // test. The cast to 16 bits below therefore loses nothing.
    const uint portValue = parser.value(portOption).toUInt(&ok);
    if (!ok || portValue > 65535) {
        *error = QStringLiteral("--port needs a number from 0 to 65535.");
        return false;
    }
    port = quint16(portValue);

    dataFolder = parser.value(dataOption);
    // Applies both when --data is absent and when it is given an empty value.
    if (dataFolder.isEmpty())
        dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/velquor-server");

    // Empty means no seeding. The comparison is case-sensitive, so "Demo" is refused.
    seed = parser.value(seedOption);
    if (!seed.isEmpty() && seed != QLatin1String("demo")) {
        *error = QStringLiteral("--seed knows only \"demo\".");
        return false;
    }

    seedCacheFolder = parser.value(seedCacheOption);

    testControl = parser.isSet(testControlOption);
    if (testControl && !host.isLoopback()) {
        *error = QStringLiteral("--test-control is served on a loopback address only; use --host 127.0.0.1.");
        return false;
    }

    // The option wins over the environment even when its value is empty; the variable is read only
    // if the option is absent.
    demoPassword = parser.isSet(demoPasswordOption) ? parser.value(demoPasswordOption)
                                                    : qEnvironmentVariable("VELQUOR_DEMO_PASSWORD");
    // Checked only when seeding, so a server without --seed starts with no password: 7 characters
    // are refused, 8 pass.
    if (seed == QLatin1String("demo") && demoPassword.size() < 8) {
        *error = QStringLiteral("--seed demo needs the demo users' password (at least 8 characters): "
                                "pass --demo-password or set VELQUOR_DEMO_PASSWORD.");
        return false;
    }

    // ok is shared by the conversions from here on, and each one overwrites it, so it must be
    // tested before the next. A text with a unit such as "64k" doesn't convert, 1023 is too small
    // and 1024 passes.
    maxBodyBytes = parser.value(maxBodyOption).toLongLong(&ok);
    if (!ok || maxBodyBytes < 1024) {
        *error = QStringLiteral("--max-body-size needs a number of bytes of at least 1024.");
        return false;
    }
    tokenLifetimeSeconds = parser.value(tokenLifetimeOption).toInt(&ok);
    if (!ok || tokenLifetimeSeconds < 1) {
        *error = QStringLiteral("--token-lifetime needs a positive number of seconds.");
        return false;
    }
    keepAliveMs = parser.value(keepAliveOption).toInt(&ok);
    if (!ok || keepAliveMs < 10) {
        *error = QStringLiteral("--keepalive-interval needs a number of milliseconds of at least 10.");
        return false;
    }
    // Without the test for isSet(), the missing value would convert to 0 and be refused.
    if (parser.isSet(maxConnectionsOption)) {
        maxConnections = parser.value(maxConnectionsOption).toInt(&ok);
        if (!ok || maxConnections < 1) {
            *error = QStringLiteral("--max-connections needs a positive number.");
            return false;
        }
    }
    headTimeoutMs = parser.value(headTimeoutOption).toInt(&ok);
    if (!ok || headTimeoutMs < 10) {
        *error = QStringLiteral("--head-timeout needs a number of milliseconds of at least 10.");
        return false;
    }
    // Only the fixed part of the limit is read here; the extra time by size that the help text
    // mentions is not included in this value.
    bodyTimeoutMs = parser.value(bodyTimeoutOption).toInt(&ok);
    if (!ok || bodyTimeoutMs < 10) {
        *error = QStringLiteral("--body-timeout needs a number of milliseconds of at least 10.");
        return false;
    }
    loadBoardStepMs = parser.value(loadBoardStepOption).toInt(&ok);
    if (!ok || loadBoardStepMs < 1) {
        *error = QStringLiteral("--load-board-step needs a positive number of milliseconds.");
        return false;
    }
    // Not an option of the command line. It is set last, so a failed parse or a call for help
    // leaves it untouched.
    secretsPath = SharedSecrets::defaultPath();
    return true;
}

} // namespace standin
