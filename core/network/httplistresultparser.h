#pragma once

#include "core/network/httpresultparser.h"
#include "core/network/rowannotation.h"

#include <QMap>

// A list page: the rows of "items", the server's "total", and the rows' tool
// tips and colours by row index.
class HttpListResultParser : public HttpResultParser
{
    Q_OBJECT
public:
    explicit HttpListResultParser(QObject *parent = nullptr);
    HttpListResultParser(const QStringList &fields, QObject *parent = nullptr);

    void parse(const QJsonDocument &document) override;

    // 0 before a parse; -1 after a parse whose reply had no whole-number "total".
    int total = 0;
    QMap<int, RowAnnotation> toolTips;
    QMap<int, RowAnnotation> colors;

protected:
    // Enters the annotations of a "toolTips" or "colors" array under their row
    // index, the row's text read from textKey.
    static void readAnnotations(const QJsonArray &array, const QString &textKey, QMap<int, RowAnnotation> &target);
};
