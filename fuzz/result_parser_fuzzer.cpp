// libFuzzer target for the client's reply parsers. Whatever the server sends,
// the parsers must not crash, and a list page read straight from its bytes must
// give exactly what the page's document gives (fields, rows with their value
// types, total, tool tips, colours, and the page without its items); so must a
// list of chat channels.
#include "core/network/httpchannelresultparser.h"
#include "core/network/httplistresultparser.h"
#include "core/network/httpresultparser.h"
#include "core/network/httptruckplanninglistresultparser.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Equal values of equal types, lists and maps element by element.
bool same(const QVariant &a, const QVariant &b)
{
    if (a.isValid() != b.isValid() || a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!same(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it) {
            if (!same(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    return a == b;
}

bool sameRows(const QList<QVariantList> &a, const QList<QVariantList> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!same(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
    qputenv("TZ", "America/New_York");
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    qInstallMessageHandler(quiet);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Plain replies, read through the document.
    HttpResultParser plain;
    QJsonDocument json;
    plain.parseReply(bytes, json);
    for (QVariantMap row = plain.first(); !row.isEmpty(); row = plain.next()) {
    }

    // List pages: straight from the bytes against the document.
    HttpListResultParser direct;
    QJsonDocument page;
    direct.parseReply(bytes, page);
    HttpListResultParser fromDocument;
    fromDocument.parse(json);
    QJsonObject expectedPage = json.object();
    expectedPage.remove(QLatin1String("items"));
    if (direct.fields() != fromDocument.fields() || !sameRows(direct.rows(), fromDocument.rows())
        || direct.total != fromDocument.total || direct.toolTips != fromDocument.toolTips
        || direct.colors != fromDocument.colors || (json.isObject() && page.object() != expectedPage))
        std::abort();

    HttpTruckPlanningListResultParser planning;
    QJsonDocument planningPage;
    planning.parseReply(bytes, planningPage);
    // Chat channels: straight from the bytes against the document.
    HttpChannelResultParser channels;
    channels.parse(json);
    HttpChannelResultParser channelBytes;
    QJsonDocument channelDocument;
    channelBytes.parseReply(bytes, channelDocument);
    if (channelBytes.fields() != channels.fields() || !sameRows(channelBytes.rows(), channels.rows()))
        std::abort();
    return 0;
}
