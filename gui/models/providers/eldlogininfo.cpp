#include "gui/models/providers/eldlogininfo.h"

#include "core/network/httpresult.h"
#include "core/security/protectedvalues.h"

std::optional<EldLoginInfo> EldLoginInfo::fromReply(const HttpResult &result)
{
    if (!result.isSuccess() || !result.parser || result.parser->rows().isEmpty())
        return std::nullopt;
    const QVariantMap row = result.firstRow();
    const QByteArray protectedPassword = QByteArray::fromBase64(row.value(QStringLiteral("password")).toString().toUtf8());
    return EldLoginInfo{row.value(QStringLiteral("name")).toString(), row.value(QStringLiteral("host")).toString(),
                        row.value(QStringLiteral("login")).toString(),
                        QString::fromUtf8(decryptServerValue(protectedPassword))};
}
