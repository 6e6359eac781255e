#pragma once

#include <QObject>
#include <QString>

// The message that goes out with an order to its drivers or its carrier's
// driver: the server fills the company's order template for the order, with
// the driver's pay only when asked to. The asking model releases it once
// orderTransformed has been handled.
class OrderMessagesTransformer : public QObject
{
    Q_OBJECT

public:
    OrderMessagesTransformer(uint orderId, bool sendPayUnit, QObject *parent = nullptr);

    uint orderId() const { return m_orderId; }
    bool sendPayUnit() const { return m_sendPayUnit; }

    // Asks for the text; exactly one orderTransformed follows, with an empty text
    // when the server failed or the order id is 0 (nothing is asked then).
    void transform();

signals:
    void orderTransformed(QString text);

private:
    uint m_orderId = 0;
    bool m_sendPayUnit = false;
};
