#pragma once

#include "core/validators/validator.h"

#include <QRegularExpression>

// E-mail field: one address, or up to `count` addresses separated by commas.
class EmailValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(unsigned int count READ count WRITE setCount NOTIFY countChanged)
public:
    explicit EmailValidator(QObject *parent = nullptr);

    unsigned int count() const { return m_count; }
    void setCount(unsigned int count);

    using Validator::validate;
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // True when the text holds an address anywhere ("Name <a@b.com>" counts).
    static bool isValidEmail(const QString &text);

signals:
    void countChanged();

private:
    unsigned int m_count = 1;
    QRegularExpression m_acceptable;
    QRegularExpression m_partial;
};
