#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QDate>
#include <QString>
#include <QVariantMap>


// One insurance policy of a carrier, at "carriers/<carrierId>/insurance[/<id>]":
// its kind, policy number, insurer, agent, date and amount. The carrier page sets
// the carrier id before loading; a load never changes it.
class CarrierInsuranceModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY dataChanged)
    Q_PROPERTY(QString policy READ policy WRITE setPolicy NOTIFY dataChanged)
    Q_PROPERTY(QString company READ company WRITE setCompany NOTIFY dataChanged)
    Q_PROPERTY(QString agentName READ agentName WRITE setAgentName NOTIFY dataChanged)
    Q_PROPERTY(QString agentPhone READ agentPhone WRITE setAgentPhone NOTIFY dataChanged)
    Q_PROPERTY(QString agentEmail READ agentEmail WRITE setAgentEmail NOTIFY dataChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY dataChanged)

public:
    // Travels as the enumerator's name; 0 stands for no type.
    enum Type {
        Cargo = 1,
        Liability = 2,
        CompanyWorkers = 3,
    };
    Q_ENUM(Type)

    explicit CarrierInsuranceModel(QObject *parent = nullptr);

    // The shown text of a type; empty for any other value.
    static QString insuranceTypeText(int type);

    ComboBoxListModel *typesModel() const { return m_typesModel; }
    QString carrierId() const { return m_carrierId.text(); }
    void setCarrierId(const QString &id);
    QString policy() const { return m_policy; }
    void setPolicy(const QString &value);
    QString company() const { return m_company; }
    void setCompany(const QString &value);
    QString agentName() const { return m_agentName; }
    void setAgentName(const QString &value);
    QString agentPhone() const { return m_agentPhone; }
    void setAgentPhone(const QString &value);
    QString agentEmail() const { return m_agentEmail; }
    void setAgentEmail(const QString &value);
    QDate date() const { return m_date; }
    void setDate(const QDate &value);
    Type type() const { return m_type; }
    void setType(Type value);
    double amount() const { return m_amount; }
    // NaN on either side counts as a change.
    void setAmount(double value);

    QVariantMap body() const;

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    ComboBoxListModel *m_typesModel = nullptr;
    DB::ForeignKey m_carrierId;
    QString m_policy;
    QString m_company;
    QString m_agentName;
    QString m_agentPhone;
    QString m_agentEmail;
    QDate m_date;
    Type m_type = Cargo;
    double m_amount = 0;
};
