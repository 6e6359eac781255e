// One chat client on the command line: signs in to a stand-in, keeps the chat
// channel list as the chat window does (newest first, events included) and
// prints it each time it changes. Two of them, each as its own user, show the
// chat between two people without a chat page:
//
//   VELQUOR_DEMO_PASSWORD=... chatwalkclient http://127.0.0.1:8470 admin@northwind.example northwind-freight
//
// The password comes from VELQUOR_DEMO_PASSWORD, never from the command line.
// Lines on standard input:
//   group <channelId> <userId>   a group of that channel's members and the user
//   dm <userId>                  the direct channel with a colleague
//   read <channelId>             marks the channel's last message read
//   quit
// Standard output: "READY <own user id>" once, then "LIST <json>" after each
// change, the channels in the order shown: [{"id","name","unread","last","date"}].
#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/messaging/channelfiltermodel.h"
#include "gui/models/messaging/channellistmodel.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// POST auth/login; the reply's object, or an empty one with the reason on standard error.
QJsonObject signIn(const QString &host, const QString &email, const QByteArray &password, const QString &tenant)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(host + QStringLiteral("/api/app/auth/login")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("login"), email},
                           {QStringLiteral("password"), QString::fromUtf8(password)},
                           {QStringLiteral("tenant"), tenant}};
    QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject granted = QJsonDocument::fromJson(reply->readAll()).object();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (status != 200 || !granted.contains(QStringLiteral("token"))) {
        std::fprintf(stderr, "Sign-in failed (%d): %s\n", status,
                     qPrintable(granted.value(QStringLiteral("message")).toString()));
        return {};
    }
    return granted;
}

QByteArray listLine(const ChannelFilterModel &view)
{
    QJsonArray channels;
    for (int row = 0; row < view.rowCount(); ++row) {
        const QModelIndex at = view.index(row, 0);
        channels.append(QJsonObject{
            {QStringLiteral("id"), qint64(at.data(ChannelListModel::IdentifiersRole).toUInt())},
            {QStringLiteral("name"), at.data(ChannelListModel::NameRole).toString()},
            {QStringLiteral("unread"), qint64(at.data(ChannelListModel::UnreadCountRole).toUInt())},
            {QStringLiteral("last"), at.data(ChannelListModel::LastMessageRole).toString()},
            {QStringLiteral("date"), at.data(ChannelListModel::LastMessageDateRole).toDateTime().toString(Qt::ISODateWithMs)}});
    }
    return "LIST " + QJsonDocument(channels).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    if (arguments.size() != 4 || password.isEmpty()) {
        std::fprintf(stderr, "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <company>\n", argv[0]);
        return 2;
    }
    const QString host = arguments.at(1);
    const QJsonObject granted = signIn(host, arguments.at(2), password, arguments.at(3));
    if (granted.isEmpty())
        return 1;

    HttpManager manager;
    HttpManager::setInstance(&manager);
    manager.setHost(host);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                    granted.value(QStringLiteral("tenant")).toString());
    const uint userId = uint(granted.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger());
    RightsChecker::instance().setUserId(userId);
    manager.setTokens(granted.value(QStringLiteral("token")).toObject());

    ChannelListModel list;
    ChannelFilterModel view;
    view.setSourceModel(&list);
    // Changes that come together are printed once.
    QTimer print;
    print.setSingleShot(true);
    print.setInterval(0);
    QObject::connect(&print, &QTimer::timeout, [&view]() { say(listLine(view)); });
    const auto changed = [&print]() { print.start(); };
    QObject::connect(&view, &QAbstractItemModel::rowsInserted, changed);
    QObject::connect(&view, &QAbstractItemModel::rowsRemoved, changed);
    QObject::connect(&view, &QAbstractItemModel::rowsMoved, changed);
    QObject::connect(&view, &QAbstractItemModel::layoutChanged, changed);
    QObject::connect(&view, &QAbstractItemModel::dataChanged, changed);
    QObject::connect(&view, &QAbstractItemModel::modelReset, changed);
    bool ready = false;
    QObject::connect(&list, &ChannelListModel::loaded, [&]() {
        if (!ready) {
            ready = true;
            say("READY " + QByteArray::number(userId));
        }
        changed();
    });
    QObject::connect(&list, &ChannelListModel::error,
                     [](const QString &text) { say("ERROR " + text.toUtf8()); });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&]() {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(end).trimmed().split(' ');
            pending.remove(0, end + 1);
            const QByteArray command = words.value(0);
            const uint first = words.value(1).toUInt();
            const uint second = words.value(2).toUInt();
            if (command == "group" && first && second)
                list.newMultiChannel(first, 0, int(second));
            else if (command == "dm" && first)
                list.newDmChannel(first);
            else if (command == "read" && first)
                list.markLastMessageAsRead(first);
            else if (command == "quit")
                app.quit();
            else if (!command.isEmpty())
                say("ERROR unknown command: " + command);
        }
    });
    const int code = app.exec();
    HttpManager::setInstance(nullptr);
    return code;
}
