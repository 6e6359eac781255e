#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QString>

// The editor that records a carrier's bid on an order: a price, the carrier and a
// comment, posted to "orders/<orderId>/bids". Bids are only created here. Also the
// bid statuses the server sends as their enumerator names, with the texts the tables show.
class OrderBidsModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY dataChanged)
    Q_PROPERTY(double price READ price WRITE setPrice NOTIFY dataChanged)
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY dataChanged)

public:
    enum Status {
        Unapproved = 0,
        Approved = 1,
        Rejected = 2,
    };
    Q_ENUM(Status)

    explicit OrderBidsModel(QObject *parent = nullptr);

    // The shown text of a value; empty for a value outside the enumeration.
    static QString statusName(int status);

    QString comment() const { return m_comment; }
    void setComment(const QString &value);
    double price() const { return m_price; }
    void setPrice(double value);
    QString carrierId() const { return m_carrierId.text(); }
    void setCarrierId(const QString &value);
    QString orderId() const { return m_orderId.text(); }
    void setOrderId(const QString &value);

protected:
    void clearData() override;
    void saveItem() override;

private:
    QString m_comment;
    double m_price = 0;
    DB::ForeignKey m_carrierId;
    DB::ForeignKey m_orderId;
};
