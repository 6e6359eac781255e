#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace standin {

class ApiError;
class HttpConnection;

// What a route answers: a complete reply, a stream that takes the connection
// over (the event stream), a dropped connection (fault scripts), or an answer
// that comes later (work done off the serving thread).
class Response
{
public:
    using Header = QPair<QByteArray, QByteArray>;
    using StreamStarter = std::function<void(HttpConnection &)>;
    // Called on the serving thread with the final answer (once).
    using Completion = std::function<void(const Response &)>;
    using Deferral = std::function<void(Completion done)>;

    enum class Kind { Complete, Stream, Drop, Deferred };

    int status = 200;
    QList<Header> headers;
    QByteArray body;

    static Response json(const QJsonValue &value, int status = 200);
    // The object with members whose JSON text the caller has (JsonWriter::write).
    static Response json(const QJsonObject &object, const QHash<QString, QByteArray> &written, int status = 200);
    // {"message": text}: every error the server gives looks like this.
    static Response message(int status, const QString &text);
    // The answer to a thrown ApiError: its status, message and headers.
    static Response error(const ApiError &error);
    static Response empty(int status = 204);
    static Response raw(const QByteArray &body, const QByteArray &contentType, int status = 200);
    static Response stream(StreamStarter starter);
    static Response drop();
    // Starts `work` at once; the request is answered when it calls its completion.
    static Response deferred(Deferral work);

    Kind kind() const { return m_kind; }
    const StreamStarter &streamStarter() const { return m_starter; }
    const Deferral &deferral() const { return m_deferral; }

    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;

    static QByteArray reasonPhrase(int status);
    // `attachment; filename*=UTF-8''r%C3%A9sum%C3%A9.pdf; filename="resume.pdf"`
    static QByteArray contentDisposition(const QString &fileName, bool inlineDisposition = false);

private:
    Kind m_kind = Kind::Complete;
    StreamStarter m_starter;
    Deferral m_deferral;
};

} // namespace standin
