#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

// The editor of one driver group, at "driver-groups[/<id>]": a named colour that
// sorts and highlights drivers.
class DriverGroupsEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY dataChanged)

public:
    explicit DriverGroupsEditModel(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &value) { assignField(m_name, value); }
    // A colour as text, empty for none.
    QString color() const { return m_color; }
    void setColor(const QString &value) { assignField(m_color, value); }

protected slots:
    void loadExisting() override;
    void saveItem() override;

private:
    QString m_name;
    QString m_color;
};
