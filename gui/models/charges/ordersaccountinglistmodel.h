#pragma once

#include "gui/models/tables/httptablelistmodel.h"

#include <QDate>
#include <QPointer>
#include <QProperty>

class HttpRequest;

// The orders to invoice: a checkable list whose rows carry, behind the shown
// columns, the fields the invoicing page works with (when the invoice was sent,
// the total, the ids it opens, the billing type). Moves the checked orders to
// Completed or Invoiced and rolls them back as server jobs with progress, and
// hands the submission the checked orders of each billing type and their total.
class OrdersAccountingListModel : public HttpTableListModel
{
    Q_OBJECT
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged BINDABLE bindableProgressValue)
    Q_PROPERTY(int progressMaximum READ progressMaximum NOTIFY progressMaximumChanged)

public:
    // The fields every list request asks for behind the columns, in this order.
    enum Extra {
        EmailSentDate = 0,
        OrdersTotal = 1,
        DriverId = 2,
        CoDriverId = 3,
        CarrierId = 4,
        BillCustomerId = 5,
        InvoicingCompanyId = 6,
        BillingType = 7,
    };

    explicit OrdersAccountingListModel(QObject *parent = nullptr);

    int progressValue() const { return m_progressValue; }
    QBindable<int> bindableProgressValue() { return &m_progressValue; }
    int progressMaximum() const { return m_progressMaximum; }

    // The status changes of the checked orders (an empty list is sent too); the
    // page reloads after changingStatusFinished.
    Q_INVOKABLE void moveToCompleted();
    // The invoice date is the given day, or each order's actual delivery day.
    Q_INVOKABLE void moveToInvoiced(QDate date, bool deliveryDateAsInvoiceDate);
    // To the status of that value (Delivered 3 or Invoiced 4).
    Q_INVOKABLE void rollBack(int rollBackToStatus);
    // Asks the running change's server job to stop; its reply still comes.
    Q_INVOKABLE void cancelChangingStatus();

    // What the checked rows of the loaded page add up to, and their ids by billing type.
    Q_INVOKABLE double submitTotalAmount() const;
    Q_INVOKABLE QStringList selectedFactoringOrders() const;
    Q_INVOKABLE QStringList selectedDirectOrders() const;
    // All of it in one pass: "count" (the checked rows), "total", "factoring" and "direct".
    Q_INVOKABLE QVariantMap submitValues() const;
    // Where the invoicing company's factoring provider is asked for.
    Q_INVOKABLE QString providersPath() const { return QStringLiteral("orders-accounting/factoring-provider"); }

    // The row's id of that kind as text; empty outside the list.
    Q_INVOKABLE QString driverId(int row) const;
    Q_INVOKABLE QString coDriverId(int row) const;
    Q_INVOKABLE QString carrierId(int row) const;
    Q_INVOKABLE QString customerId(int row) const;
    Q_INVOKABLE QString companyId(int row) const;

signals:
    void progressValueChanged();
    void progressMaximumChanged();
    // A status change was answered; errorText holds the orders the server refused, a line each.
    void changingStatusFinished(QString errorText = QString());

protected:
    // The column of the order's file kinds shows their texts.
    QVariant formatValue(int visualColumn, const QVariant &value) const override;
    // An order whose invoice has not been sent comes up checked.
    bool isCheckedByDefault(int row) const override;
    QStringList extraFields() const override;

private:
    // The value of an extra field of a row, read at the number of columns plus its index.
    QVariant extraAt(int row, Extra extra) const;
    // The checked rows of the loaded page: how many, their total and their ids by billing type.
    struct Checked
    {
        int count = 0;
        double total = 0;
        QStringList factoring;
        QStringList direct;
    };
    Checked checkedOrders() const;
    void changeStatus(const QString &path, QVariantMap body);
    void setProgressValue(int value) { m_progressValue = value; }

    // Whether each row's invoice is unsent, read from the rows once after they changed
    // (the check marks, the total and the selections all ask, row by row).
    mutable QList<bool> m_unsentRows;
    mutable int m_unsentColumns = -1;
    QPointer<HttpRequest> m_statusRequest;
    Q_OBJECT_BINDABLE_PROPERTY(OrdersAccountingListModel, int, m_progressValue,
                               &OrdersAccountingListModel::progressValueChanged)
    int m_progressMaximum = 0;
};
