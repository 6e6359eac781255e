#pragma once

#include "core/validators/validator.h"

// Phone number field: refuses letters (unless extensions are allowed), turns a valid
// number into its international form as it is typed, and is Acceptable only for a
// valid number.
class QPhoneNumberValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(bool extentionEnabled READ extentionEnabled WRITE setExtentionEnabled)
public:
    explicit QPhoneNumberValidator(QObject *parent = nullptr);

    bool extentionEnabled() const { return m_extentionEnabled; }
    void setExtentionEnabled(bool enabled) { m_extentionEnabled = enabled; }

    using Validator::validate;
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    bool m_extentionEnabled = false;
};
