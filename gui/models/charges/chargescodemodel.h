#pragma once

#include "gui/models/charges/codeeditmodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"


// The editor of one charge code: a preset that fixes the kind of a charge
// (deduction, reimbursement or earnings) and its expense account.
class ChargesCodeModel : public CodeEditModel
{
    Q_OBJECT
    Q_PROPERTY(ChargesTypeComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY dataChanged)

public:
    explicit ChargesCodeModel(QObject *parent = nullptr);

    ChargesTypeComboBoxListModel *typesModel() const { return m_typesModel; }
    // -1 (all bits set) after a record whose type names no kind.
    uint type() const { return m_type; }
    void setType(uint type);

protected:
    void readFields(const QVariantMap &row) override;
    void writeFields(QVariantMap &body) const override;

private:
    ChargesTypeComboBoxListModel *m_typesModel;
    uint m_type = 1;
};
