#pragma once

#include <QString>

#include <optional>

class HttpResult;

// The access data of an account at the ELD tracking application, as the reply to
// "main/rovilo-view/<id>" gives it. The password arrives enciphered and is held
// here only on its way to the tracking page; it is never stored or logged.
struct EldLoginInfo
{
    QString title;
    QString host;
    QString login;
    QString password;

    // The first row of a successful reply; none for a failed reply or one without rows.
    static std::optional<EldLoginInfo> fromReply(const HttpResult &result);
};
