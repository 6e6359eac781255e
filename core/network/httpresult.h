#pragma once

#include "core/network/httpresultparser.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

// What a server call delivers: success or the error text and status, the parsed
// rows of a JSON reply, or the bytes and file name of a download. Copies share
// one parser, which lives as long as the last result that refers to it.
class HttpResult : public QObject
{
    Q_OBJECT
public:
    explicit HttpResult(QObject *parent = nullptr);
    // Takes ownership of parser (a null parser leaves the result without one).
    HttpResult(HttpResultParser *parser, QObject *parent);
    // A copy has no parent: it is a value of its own, whoever holds it.
    HttpResult(const HttpResult &other);
    HttpResult &operator=(const HttpResult &other);
    ~HttpResult() override;

    bool isSuccess() const { return status == 0 && error.isEmpty(); }
    QString errorString() const { return error; }
    // The error text, or fallback when the reply carried no message of its own
    // (the text is then empty or only the HTTP reason phrase).
    QString errorOr(const QString &fallback) const { return error.isEmpty() || reasonPhraseOnly ? fallback : error; }
    QVariantMap firstRow() const { return parser ? parser->first() : QVariantMap(); }
    QList<QVariantList> items() const { return parser ? parser->rows() : QList<QVariantList>(); }

    // Reads a pending JSON body into json and parses json into rows, when the
    // call succeeded; does nothing otherwise.
    void parse();
    // A JSON reply's body, read by parse() (on a worker thread).
    void setJsonBody(const QByteArray &body);
    // Reads a pending JSON body into json at once (for a reply read on the spot).
    void readJsonBody();
    // Whether parse() has little to do: a failure, or at most a small JSON body.
    bool isLightToParse() const;

    // Gives the result another parser (ownership passes to the result); the
    // previous one is released when no other copy refers to it.
    void setParser(HttpResultParser *newParser);

    static int metaTypeId();

    HttpResultParser *parser = nullptr;
    QByteArray data;
    QString fileName;
    quint32 contentLength = 0;
    QJsonDocument json;
    QString error;
    int status = 0;
    // error is the reply's HTTP reason phrase: the reply had no message.
    bool reasonPhraseOnly = false;

private:
    QSharedPointer<HttpResultParser> m_parserOwner;
    QByteArray m_jsonBody;
    bool m_hasJsonBody = false;
};

Q_DECLARE_METATYPE(HttpResult)
