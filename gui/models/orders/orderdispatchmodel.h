#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/orders/ordermodel.h"

#include <QString>
#include <QVariantMap>

// The editor of an order's dispatch window: it reads the dispatch facts of the
// order and of the truck's previous open order, and runs the window's save as
// steps (the previous order's dispatch list, the current one's, then the
// drivers' text message and e-mail), the page saving each list on
// startSaveModel and answering through onModelSaved.
class OrderDispatchModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(OrderModel::HazMatType hazMatType READ hazMatType NOTIFY dataChanged)
    Q_PROPERTY(OrderModel::HazMatType hazMatTypePrev READ hazMatTypePrev NOTIFY dataChanged)
    Q_PROPERTY(uint orderId READ orderId NOTIFY dataChanged)
    Q_PROPERTY(uint orderIdPrev READ orderIdPrev NOTIFY dataChanged)
    Q_PROPERTY(bool sendEmail READ sendEmail WRITE setSendEmail NOTIFY dataChanged)
    Q_PROPERTY(bool sendMessage READ sendMessage WRITE setSendMessage NOTIFY dataChanged)
    Q_PROPERTY(bool prevOrderVisible READ prevOrderVisible NOTIFY dataChanged)

public:
    explicit OrderDispatchModel(QObject *parent = nullptr);

    OrderModel::HazMatType hazMatType() const { return m_hazMatType; }
    OrderModel::HazMatType hazMatTypePrev() const { return m_hazMatTypePrev; }
    uint orderId() const { return m_orderId; }
    uint orderIdPrev() const { return m_orderIdPrev; }
    bool sendEmail() const { return m_sendEmail; }
    bool sendMessage() const { return m_sendMessage; }
    bool prevOrderVisible() const { return m_prevOrderVisible; }
    void setSendEmail(bool value);
    void setSendMessage(bool value);

    // The page's answer to startSaveModel(current): the list's error text (empty
    // when it saved) and whether the save dispatched a stop.
    Q_INVOKABLE void onModelSaved(const QString &errorText, bool current, bool wasStopDispatched);

signals:
    void showSmsPage();
    void showEmailPage();
    void addEmailContact(const QString &email, const QString &name);
    void addPhoneContact(const QString &phone, const QString &name);
    void addEmailMessage(const QString &message);
    void addTextMessage(const QString &message);
    void startSaveModel(bool current);
    void reloadCurrentOrderTrucksInfo();
    // For the e-mail window's links; no step here sends any.
    void addUrl(const QString &name, const QString &url, uint size);

protected slots:
    void loadExisting() override;
    void saveItem() override;

private:
    enum SaveStep { PreviousOrder = 1, CurrentOrder, TextMessage, Email, Done };

    void readDispatchInfo();
    void runSaveSteps();
    void sendDispatchSms();
    void sendDispatchEmail();
    // The drivers' contacts through contact, then the order's message for message.
    void sendToDrivers(void (OrderDispatchModel::*contact)(const QString &, const QString &), const QString &key,
                       void (OrderDispatchModel::*message)(const QString &), int nextStep);
    // Continues the sequence after a step whose text arrived.
    void continueWith(int step);

    QVariantMap m_dispatchInfo;
    OrderModel::HazMatType m_hazMatType = OrderModel::HazMatType::None;
    OrderModel::HazMatType m_hazMatTypePrev = OrderModel::HazMatType::None;
    uint m_orderId = 0;
    uint m_orderIdPrev = 0;
    bool m_sendEmail = false;
    bool m_sendMessage = false;
    bool m_prevOrderVisible = false;
    int m_saveStep = 0;
    bool m_reloadTrucksInfoPending = false;
};
