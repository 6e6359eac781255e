#pragma once

#include "server/http/response.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

// One answer a test has scripted for a route, read from JSON:
//   {"status": 503, "headers": {"Retry-After": "7"}, "body": <JSON or text>,
//    "bodyBase64": "...", "contentType": "text/plain", "delayMs": 200,
//    "drop": true, "pass": true, "hold": true,
//    "job": {"queue": "reports", "progress": [10, 50], "stepMs": 20}}
// "pass" lets the real route answer (after the delay); "hold" with it makes the
// route wait, on whichever thread it runs, until the test control releases it;
// "job" runs the real
// route as a server job with the given progress steps, or, when the answer
// also names a "status", "body" or "bodyBase64", a job whose answer is that
// one (the path then needs no route, only a signed-in caller).
struct ScriptedAnswer
{
    Response response;
    int delayMs = 0;
    bool drop = false;
    bool pass = false;
    bool hold = false;
    bool job = false;
    bool jobAnswersItself = false;
    QString jobQueue;
    QList<int> jobProgress;
    int jobStepMs = 0;

    static bool fromJson(const QJsonObject &object, ScriptedAnswer *answer, QString *error);
};

} // namespace standin
