#pragma once

#include "gui/models/pickers/multicomboboxmodel.h"

class HttpResult;

// The technicians who may work on one service line of a work order, those
// assigned to it checked. Every write of workOrderServiceId (0 for a line not yet
// stored) reloads the list; only the reply for the id last asked for is taken.
class ServiceMechanicsComboboxModel : public MultiComboBoxModel
{
    Q_OBJECT
    Q_PROPERTY(uint workOrderServiceId READ workOrderServiceId WRITE setWorkOrderServiceId NOTIFY
                   workOrderServiceIdChanged)

public:
    explicit ServiceMechanicsComboboxModel(QObject *parent = nullptr);

    uint workOrderServiceId() const { return m_workOrderServiceId; }
    void setWorkOrderServiceId(uint id);

signals:
    void workOrderServiceIdChanged();
    // After a successful load only.
    void loadingFinished();

private:
    void processReply(quint64 serial, const HttpResult &result);

    uint m_workOrderServiceId = 0;
    quint64 m_serial = 0;
};
