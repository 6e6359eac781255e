#pragma once

#include "gui/models/settlements/settlementsitemslistmodel.h"

// The outside carriers to pay for a period: filled from the server, grown by the
// carrier picker, merged again from the carriers table. No total.
class SettlementsCarriersListModel : public SettlementsItemsListModel
{
    Q_OBJECT

public:
    explicit SettlementsCarriersListModel(QObject *parent = nullptr);

    Q_INVOKABLE void addItem(const QString &id, const QString &name, bool settlementApproved);
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void refresh(int currentIndex) override;

protected:
    // The SettlementsCarrierModel of a listed id.
    SettlementsInterface *makeItemModel(const QString &id) override;
};
