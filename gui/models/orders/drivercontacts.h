#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class OrderMessagesTransformer;

// The e-mail addresses and phones of an order's driver and co-driver
// ("drivers/short-list" with "ids" repeated, the driver first), shared by the
// order and dispatch editors.
namespace DriverContacts {

using Rows = QList<QVariantMap>;

// Asks for the contact rows of the valid ids among driverId and coDriverId; done
// gets the rows in reply order (none after a failure) on the GUI thread, unless
// context is gone. With no valid id nothing is asked and done runs at once.
void requestDriverContacts(QObject *context, const QString &driverId, const QString &coDriverId,
                           std::function<void(const Rows &rows)> done);

// Whether the order's message shows the pay: the "sendPayUnit" of the driver's
// own row; false without one (a co-driver's row never decides it).
bool sendPayUnit(const Rows &rows, const QString &driverId);

// The order's message for orderId (the pay shown or not), handed to done once;
// the transformer, owned by parent, is released afterwards.
void requestOrderMessage(QObject *parent, uint orderId, bool payUnit, std::function<void(const QString &text)> done);

} // namespace DriverContacts
