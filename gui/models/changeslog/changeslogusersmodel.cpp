#include "gui/models/changeslog/changeslogusersmodel.h"

#include "core/network/httprequest.h"

ChangesLogUsersModel::ChangesLogUsersModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.parser)
            return;
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            const QString email = row.value(QStringLiteral("Email")).toString();
            const uint userId = row.value(QStringLiteral("UserID")).toUInt();
            addItem(email.isEmpty() ? QString::number(userId) : email, userId, false);
        }
    });
    request->get(QStringLiteral("changes-logs/users"));
}

#include "moc_changeslogusersmodel.cpp"
