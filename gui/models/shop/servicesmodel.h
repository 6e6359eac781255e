#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

class HttpResult;

// The editor of one service of the shop's catalogue of work: its name, description
// and price. Work orders copy services into their service lines. The price is always
// sent, also by a user who may not see it.
class ServicesModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(double price READ price WRITE setPrice NOTIFY dataChanged)

public:
    explicit ServicesModel(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    double price() const { return m_price; }
    void setPrice(double price);

protected slots:
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord();

    QString m_name;
    QString m_description;
    double m_price = 0;
};
