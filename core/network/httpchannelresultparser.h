#pragma once

#include "core/network/httpresultparser.h"

// Chat channels: the channel fields, then two more columns per row,
// "lastMessage" (a LastMessage) and "members" (a list of ChannelMember).
class HttpChannelResultParser : public HttpResultParser
{
    Q_OBJECT
public:
    explicit HttpChannelResultParser(QObject *parent = nullptr);

    void parse(const QJsonDocument &document) override;
    // Reads a list of channels straight from the bytes when it can (see
    // ListReplyReader and ChannelReader), leaving json empty; anything else,
    // one channel among them, from the document.
    void parseReply(const QByteArray &body, QJsonDocument &json) override;
};
