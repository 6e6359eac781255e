#pragma once

#include "core/network/httpresultparser.h"
#include "core/network/rowannotation.h"

#include <QMap>

class ListReplyReader;

// A list page: the rows of "items", the server's "total", and the rows' tool
// tips and colours by row index.
class HttpListResultParser : public HttpResultParser
{
    Q_OBJECT
public:
    explicit HttpListResultParser(QObject *parent = nullptr);
    HttpListResultParser(const QStringList &fields, QObject *parent = nullptr);

    void parse(const QJsonDocument &document) override;
    // Reads the rows straight from the bytes when it can (see ListReplyReader),
    // else from the document. Either way json holds the page without its
    // "items", whose values are in the rows.
    void parseReply(const QByteArray &body, QJsonDocument &json) override;

    // 0 before a parse; -1 after a parse whose reply had no whole-number "total".
    int total = 0;
    QMap<int, RowAnnotation> toolTips;
    QMap<int, RowAnnotation> colors;

protected:
    // Gets the byte reader ready for this parser's rows; false when the page
    // must be read from its document instead.
    virtual bool prepareReader(ListReplyReader &reader);
    // Reads the page from its document; json holds it without "items".
    void parseDocumentReply(const QByteArray &body, QJsonDocument &json);
    void readPage(const QJsonObject &page);
    // Enters the annotations of a "toolTips" or "colors" array under their row
    // index, the row's text read from textKey.
    static void readAnnotations(const QJsonArray &array, const QString &textKey, QMap<int, RowAnnotation> &target);
};
