#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

// The editor of one customer group, at "customer-groups[/<id>]": a named set of
// customers used for sorting.
class CustomersGroupModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)

public:
    explicit CustomersGroupModel(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &value) { assignField(m_name, value); }

protected slots:
    void loadExisting() override;
    void saveItem() override;

private:
    QString m_name;
};
