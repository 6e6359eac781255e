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
//   open <channelId>             shows that channel's conversation (its newest 20 messages)
//   older                        lists the next older page of the conversation
//   attach <path>                attaches a file to the next message
//   send <text>                  sends the text (may be empty) with the attached files
//   edit <messageId> <text>      changes the text of one's own message
//   retry <row>                  sends a failed message again
//   seen                         marks the conversation read, as the pane does at the newest message
//   quit
// Standard output: "READY <own user id>" once, then "LIST <json>" after each
// change, the channels in the order shown: [{"id","name","unread","last","date"}];
// with a conversation open, "CONV <json>" after each change of it, newest first:
// [{"row","id","author","name","body","status","mine","date","edited","files":[{"name","id","preview"}]}].
#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/messaging/channelfiltermodel.h"
#include "gui/models/messaging/channellistmodel.h"
#include "gui/models/messaging/chatconversationmodel.h"
#include "gui/models/messaging/attachfilesmodel.h"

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

QByteArray conversationLine(const ChatConversationModel &conversation)
{
    QJsonArray messages;
    for (int row = 0; row < conversation.rowCount(); ++row) {
        const QModelIndex at = conversation.index(row);
        QJsonArray files;
        if (const auto *attached =
                qobject_cast<AttachFilesModel *>(at.data(ConversationModel::FilesModelRole).value<QObject *>())) {
            const QStringList ids = attached->idList();
            for (int file = 0; file < attached->rowCount(); ++file) {
                const QModelIndex entry = attached->index(file);
                files.append(QJsonObject{{QStringLiteral("name"), entry.data(AttachFilesModel::FileNameRole).toString()},
                                         {QStringLiteral("id"), ids.at(file).toLongLong()},
                                         {QStringLiteral("preview"),
                                          !entry.data(AttachFilesModel::FileDataRole).toByteArray().isEmpty()}});
            }
        }
        messages.append(QJsonObject{
            {QStringLiteral("row"), row},
            {QStringLiteral("id"), qint64(at.data(ConversationModel::MessageIdRole).toUInt())},
            {QStringLiteral("author"), at.data(ConversationModel::AuthorRole).toString()},
            {QStringLiteral("name"), at.data(ConversationModel::UserNameRole).toString()},
            {QStringLiteral("body"), at.data(ConversationModel::MessageRole).toString()},
            {QStringLiteral("status"), at.data(ConversationModel::StatusRole).toInt()},
            {QStringLiteral("mine"), at.data(ConversationModel::SentByMeRole).toBool()},
            {QStringLiteral("date"), at.data(ConversationModel::DateRole).toDateTime().toString(Qt::ISODateWithMs)},
            {QStringLiteral("edited"), at.data(ConversationModel::ModifiedDateRole).toDateTime().toString(Qt::ISODateWithMs)},
            {QStringLiteral("files"), files}});
    }
    return "CONV " + QJsonDocument(messages).toJson(QJsonDocument::Compact);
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

    // The conversation pane's part: its model, joined to the list as the chat page joins them.
    ChatConversationModel conversation;
    QTimer printConversation;
    printConversation.setSingleShot(true);
    printConversation.setInterval(0);
    QObject::connect(&printConversation, &QTimer::timeout,
                     [&conversation]() { say(conversationLine(conversation)); });
    const auto conversationChanged = [&printConversation]() { printConversation.start(); };
    QObject::connect(&conversation, &QAbstractItemModel::rowsInserted, conversationChanged);
    QObject::connect(&conversation, &QAbstractItemModel::dataChanged, conversationChanged);
    QObject::connect(&conversation, &QAbstractItemModel::modelReset, conversationChanged);
    QObject::connect(&conversation, &ConversationModel::error,
                     [](const QString &text) { say("ERROR " + text.toUtf8()); });
    QObject::connect(&conversation, &ChatConversationModel::sent, [&](const QString &body, const QDateTime &createdDate) {
        list.updateLastMessage(conversation.channelId(), body, createdDate, true);
    });
    QObject::connect(&conversation, &ChatConversationModel::messageMarkAsRead, &list,
                     &ChannelListModel::markLastMessageAsRead);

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
            const QByteArray line = pending.left(end).trimmed();
            const QList<QByteArray> words = line.split(' ');
            pending.remove(0, end + 1);
            // The rest of the line after the first `count` words.
            const auto rest = [&line](int count) {
                qsizetype from = 0;
                for (int i = 0; i < count && from >= 0; ++i) {
                    from = line.indexOf(' ', from);
                    if (from >= 0)
                        ++from;
                }
                return from < 0 ? QString() : QString::fromUtf8(line.mid(from));
            };
            const QByteArray command = words.value(0);
            const uint first = words.value(1).toUInt();
            const uint second = words.value(2).toUInt();
            if (command == "group" && first && second)
                list.newMultiChannel(first, 0, int(second));
            else if (command == "dm" && first)
                list.newDmChannel(first);
            else if (command == "read" && first)
                list.markLastMessageAsRead(first);
            else if (command == "open" && first)
                conversation.setChannelId(first);
            else if (command == "older")
                conversation.select(true);
            else if (command == "attach" && words.size() > 1)
                conversation.addFiles({rest(1)});
            else if (command == "send")
                conversation.sendMessage(rest(1));
            else if (command == "edit" && first)
                conversation.editMessage(first, rest(2));
            else if (command == "retry" && words.size() > 1)
                conversation.retry(words.value(1).toInt());
            else if (command == "seen")
                conversation.markLastMessageAsRead();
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
