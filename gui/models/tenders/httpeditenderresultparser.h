#pragma once

#include "core/network/httpresultparser.h"

#include <QStringList>

// Reads the top-level object of an EDI tender reply as one row (an array reply,
// or an empty object, as no row) and keeps the texts of its "warnings" array in
// order, an element that is no text as an empty text, also as the row's
// "warnings" (a list of texts).
class HttpEdiTenderResultParser : public HttpResultParser
{
    Q_OBJECT

public:
    explicit HttpEdiTenderResultParser(QObject *parent = nullptr);

    void parse(const QJsonDocument &document) override;
    // The warnings of the reply; empty when it had none.
    QStringList warnings() const { return m_warnings; }

private:
    QStringList m_warnings;
};
