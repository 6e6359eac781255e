#pragma once

#include "core/db/foreignkey.h"

#include <QString>

#include <functional>

class EditModel;
#include <QVariantMap>

// How the shop's order editors read the values of a part line from a reply: ids
// as foreign keys, the part's texts from its nested "part" object or from the
// flat "part.<name>" keys, whichever the reply carries.
class PartLineFields
{
public:
    // An id read from a reply: 0, nothing or no number leaves it empty.
    static DB::ForeignKey idOf(const QVariant &value);
    // A reply value as text; null as the empty text.
    static QString textOf(const QVariant &value);
    // "name", "make" or "partNumber" of the line's part.
    static QString partText(const QVariantMap &line, const QString &key);
    // The id as an unsigned number; 0 when it reads as none.
    static uint unsignedOf(const DB::ForeignKey &id);
    // The id's decimal text when it reads as a non-zero unsigned number, else empty.
    static QString partKey(const QString &id);
    // "<collection>/<order>/<segment>[/<line>][/<field>]"; empty when an id names no path.
    static QString linePath(const QString &collection, const QString &order, const QString &segment,
                            const DB::ForeignKey &line = {}, const QString &field = {});
    // One line request of a stored order with the editor as context: success runs
    // refresh, failure reports the reply's text through the editor's error(); after
    // runs in both cases. An empty path sends nothing.
    static void sendLineChange(EditModel *editor, const QByteArray &verb, const QString &path, const QVariantMap &body,
                               Qt::ConnectionType connection, const std::function<void()> &refresh,
                               const std::function<void()> &after = {});
};
