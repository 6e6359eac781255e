#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

// The editor of one order group, at "order-groups[/<id>]": a named colour tag that
// orders can carry.
class OrderGroupsEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY dataChanged)

public:
    explicit OrderGroupsEditModel(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &value);
    // "#" and hexadecimal digits, or empty for none.
    QString color() const { return m_color; }
    void setColor(const QString &value);

protected:
    void loadExisting() override;
    void saveItem() override;

private:
    QString m_name;
    QString m_color;
};
