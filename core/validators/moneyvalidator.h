#pragma once

#include "core/validators/doublevalidator.h"

// Money field validator: the text always begins with the currency symbol of the
// default locale; the amount itself is judged as by DoubleValidator.
class MoneyValidator : public DoubleValidator
{
    Q_OBJECT
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool mandatory READ mandatory WRITE setMandatory NOTIFY mandatoryChanged)
public:
    enum Type { Signed = 0, Unsigned = 1, UnsignedPositive = 2 };
    Q_ENUM(Type)

    // Pages get thirteen nines before the point in both directions and cents.
    explicit MoneyValidator(Type type = Signed, double top = 9999999999999.99,
                            double bottom = -9999999999999.99, int decimals = 2,
                            QObject *parent = nullptr);

    Type type() const { return m_type; }
    void setType(Type type);
    bool mandatory() const { return m_mandatory; }
    void setMandatory(bool mandatory);

    State validate(QString &input, int &pos) const override;

    // True when the text would be Acceptable; neither argument is changed.
    Q_INVOKABLE bool validateText(const QString &input, int pos) const;

signals:
    void typeChanged();
    void mandatoryChanged();

private:
    QString m_currencySymbol;
    double m_signedBottom;
    Type m_type = Signed;
    bool m_mandatory = true;
};
