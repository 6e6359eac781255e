#pragma once

#include <QIntValidator>

// Whole-number field validator: trims, drops "+" and leading zeros, and refuses
// a keystroke that would exceed the top.
class IntValidator : public QIntValidator
{
    Q_OBJECT
public:
    explicit IntValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
