#pragma once

#include <QDoubleValidator>

// Numeric field validator: trims, drops "+" and refuses a keystroke that would
// exceed the top; the rest is QDoubleValidator's judgement.
class DoubleValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    explicit DoubleValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
