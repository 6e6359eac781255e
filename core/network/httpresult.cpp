#include "core/network/httpresult.h"

#include <QThread>

namespace {

// The parser is deleted where it lives; from another thread it is handed to its
// own thread's event loop.
void releaseParser(HttpResultParser *parser)
{
    if (!parser)
        return;
    if (parser->thread() == QThread::currentThread())
        delete parser;
    else
        parser->deleteLater();
}

} // namespace

HttpResult::HttpResult(QObject *parent)
    : HttpResult(new HttpResultParser, parent)
{
}

HttpResult::HttpResult(HttpResultParser *parser, QObject *parent)
    : QObject(parent)
{
    metaTypeId();
    setParser(parser);
}

HttpResult::HttpResult(const HttpResult &other)
    : QObject(nullptr)
    , parser(other.parser)
    , data(other.data)
    , fileName(other.fileName)
    , contentLength(other.contentLength)
    , json(other.json)
    , error(other.error)
    , status(other.status)
    , reasonPhraseOnly(other.reasonPhraseOnly)
    , m_parserOwner(other.m_parserOwner)
    , m_jsonBody(other.m_jsonBody)
    , m_hasJsonBody(other.m_hasJsonBody)
{
    metaTypeId();
}

HttpResult &HttpResult::operator=(const HttpResult &other)
{
    if (this == &other)
        return *this;
    parser = other.parser;
    m_parserOwner = other.m_parserOwner;
    data = other.data;
    fileName = other.fileName;
    contentLength = other.contentLength;
    json = other.json;
    error = other.error;
    status = other.status;
    reasonPhraseOnly = other.reasonPhraseOnly;
    m_jsonBody = other.m_jsonBody;
    m_hasJsonBody = other.m_hasJsonBody;
    return *this;
}

HttpResult::~HttpResult() = default;

void HttpResult::parse()
{
    if (!isSuccess())
        return;
    if (m_hasJsonBody) {
        m_hasJsonBody = false;
        const QByteArray body = std::exchange(m_jsonBody, QByteArray());
        if (parser) {
            parser->parseReply(body, json);
            parser->prepareFirstRow();
        } else {
            json = QJsonDocument::fromJson(body);
        }
        return;
    }
    if (parser) {
        parser->parse(json);
        parser->prepareFirstRow();
    }
}

void HttpResult::setJsonBody(const QByteArray &body)
{
    m_jsonBody = body;
    m_hasJsonBody = true;
}

void HttpResult::readJsonBody()
{
    if (!m_hasJsonBody)
        return;
    m_hasJsonBody = false;
    json = QJsonDocument::fromJson(std::exchange(m_jsonBody, QByteArray()));
}

bool HttpResult::isLightToParse() const
{
    // About what reading costs the GUI thread less than a hop to the pool and back.
    constexpr qsizetype kLightBodyBytes = 1024;
    if (!isSuccess())
        return true;
    if (m_hasJsonBody)
        return m_jsonBody.size() <= kLightBodyBytes;
    return json.isNull();
}

void HttpResult::setParser(HttpResultParser *newParser)
{
    if (newParser && newParser == parser)
        return;
    if (newParser && newParser->parent())
        newParser->setParent(nullptr);
    parser = newParser;
    m_parserOwner = newParser ? QSharedPointer<HttpResultParser>(newParser, releaseParser)
                              : QSharedPointer<HttpResultParser>();
}

int HttpResult::metaTypeId()
{
    static const int id = qRegisterMetaType<HttpResult>("HttpResult");
    return id;
}

#include "moc_httpresult.cpp"
