#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

// The stand-in's own load boards: every account offers the same seeded lanes, each
// a load numbered after the account, with stops at the gazetteer's places and dates
// counted from the day asked for. One lane fails when booked, one cannot be booked.
class LoadBoardLanes
{
public:
    // The loads of an account ("id", "provider" key text) on `today`, each billed to
    // `customer` (a customer record of the tenant, named by its name and MC number;
    // none when empty). DAT names no customer: the dispatcher picks one when booking.
    static QJsonArray loads(const QJsonObject &account, const QDate &today, const QJsonObject &customer);
    // Whether the booking of the load fails at its board.
    static bool failsBooking(const QString &loadNumber);
    // The load number the opaque booking details name; empty when they name none.
    static QString loadNumberOf(const QJsonObject &bookDetails);
};

} // namespace standin
