#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

// Saves the miles a map calculated: posts {"routes": routes} for an order and
// reports the post's outcome once through finished, then deletes itself. The
// request runs on without the caller; whoever cares about the outcome connects
// to finished with a context of its own.
class MovementDistanceCalculator : public QObject
{
    Q_OBJECT

public:
    // POST "orders/<orderId>/movements/save-miles".
    static MovementDistanceCalculator *postMovementMiles(uint orderId, const QVariantList &routes);
    // POST "orders/<orderId>/preplanning-miles".
    static MovementDistanceCalculator *postPreplanningMiles(uint orderId, const QVariantList &routes);

signals:
    // Empty on success, else the server's or the connection's message.
    void finished(const QString &errorText = QString());

private:
    MovementDistanceCalculator() = default;
    static MovementDistanceCalculator *post(const QString &path, const QVariantList &routes);
};
