#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

// The carriers' bids on an order: the bid statuses the server sends as their
// enumerator names, with the texts the tables show.
class OrderBidsModel
{
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(OrderBidsModel)
public:
    enum Status {
        Unapproved = 0,
        Approved = 1,
        Rejected = 2,
    };
    Q_ENUM(Status)

    // The shown text of a value; empty for a value outside the enumeration.
    static QString statusName(int status);
};
