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
};
