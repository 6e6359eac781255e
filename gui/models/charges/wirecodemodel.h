#pragma once

#include "gui/models/charges/codeeditmodel.h"

// The editor of one wire code: a preset for express (money) codes that says
// whether an issued code may be deducted from the driver at settlement. A new
// code starts with its company's money-codes account.
class WireCodeModel : public CodeEditModel
{
    Q_OBJECT
    Q_PROPERTY(bool addToSettlement READ addToSettlement WRITE setAddToSettlement NOTIFY dataChanged)

public:
    explicit WireCodeModel(QObject *parent = nullptr);

    bool addToSettlement() const { return m_addToSettlement; }
    void setAddToSettlement(bool add);

protected:
    void readFields(const QVariantMap &row) override;
    void writeFields(QVariantMap &body) const override;

protected slots:
    // Asks for the company's money-codes account; loaded comes with the answer,
    // whose failure is not reported.
    void loadNew() override;

private:
    bool m_addToSettlement = true;
};
