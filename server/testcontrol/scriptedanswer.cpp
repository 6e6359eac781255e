#include "server/testcontrol/scriptedanswer.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

bool ScriptedAnswer::fromJson(const QJsonObject &o, ScriptedAnswer *a, QString *error)
{
    a->delayMs = o.value(QStringLiteral("delayMs")).toInt();
    a->drop = o.value(QStringLiteral("drop")).toBool();
    a->pass = o.value(QStringLiteral("pass")).toBool();
    a->hold = a->pass && o.value(QStringLiteral("hold")).toBool();
    if (o.contains(QStringLiteral("job"))) {
        const QJsonObject job = o.value(QStringLiteral("job")).toObject();
        a->job = true;
        a->jobQueue = job.value(QStringLiteral("queue")).toString(QStringLiteral("default"));
        for (const QJsonValue &step : job.value(QStringLiteral("progress")).toArray())
            a->jobProgress.append(step.toInt());
        a->jobStepMs = job.value(QStringLiteral("stepMs")).toInt();
        a->jobAnswersItself = o.contains(QStringLiteral("status")) || o.contains(QStringLiteral("body"))
                              || o.contains(QStringLiteral("bodyBase64"));
    }

    const int status = o.value(QStringLiteral("status")).toInt(200);
    if (status < 100 || status > 599) {
        *error = QStringLiteral("\"status\" must be an HTTP status.");
        return false;
    }
    const QJsonValue body = o.value(QStringLiteral("body"));
    const QString contentType = o.value(QStringLiteral("contentType")).toString();
    Response &r = a->response;
    if (o.contains(QStringLiteral("bodyBase64"))) {
        r = Response::raw(QByteArray::fromBase64(o.value(QStringLiteral("bodyBase64")).toString().toLatin1()),
                          contentType.isEmpty() ? QByteArray("application/octet-stream") : contentType.toUtf8(),
                          status);
    } else if (body.isObject() || body.isArray()) {
        r = Response::json(body, status);
        if (!contentType.isEmpty())
            r.setHeader("Content-Type", contentType.toUtf8());
    } else if (body.isString()) {
        r = Response::raw(body.toString().toUtf8(),
                          contentType.isEmpty() ? QByteArray("text/plain; charset=utf-8") : contentType.toUtf8(),
                          status);
    } else if (status == 204 || status == 304) {
        r = Response::empty(status);
    } else if (status >= 400) {
        r = Response::message(status, QString::fromLatin1(Response::reasonPhrase(status)));
    } else {
        r = Response::json(QJsonObject(), status);
    }
    const QJsonObject headers = o.value(QStringLiteral("headers")).toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        r.setHeader(it.key().toUtf8(), it.value().toString().toUtf8());
    return true;
}

} // namespace standin
