/*
 * Takes the currency symbol off the text, has DoubleValidator judge the bare amount and puts the
 * symbol back, moving the cursor along. The type only chooses the lower bound.
 */
#include "core/validators/moneyvalidator.h"

#include <QLocale>

#include <cmath>

MoneyValidator::MoneyValidator(Type type, double top, double bottom, int decimals, QObject *parent)
    : DoubleValidator(parent)
    , m_currencySymbol(QLocale().currencySymbol())
    , m_signedBottom(bottom)
{
    setTop(top);
    setBottom(bottom);
    setDecimals(decimals);
    // The decimals are set by now, which setType() needs to work out the smallest positive amount.
    // Signed is already the initial type, and its bottom is set above.
    if (type != Signed)
        setType(type);
    // Standard notation refuses exponents such as "1e5".
    setNotation(StandardNotation);
}

void MoneyValidator::setType(Type type)
{
    if (m_type == type)
        return;
    switch (type) {
    case Unsigned:
        setBottom(0);
        break;
    case UnsignedPositive:
        // With 2 decimals this is 0.01, so zero itself is below the range.
        setBottom(std::pow(10.0, -decimals()));
        break;
    case Signed:
        setBottom(m_signedBottom);
        break;
    }
    m_type = type;
    emit typeChanged();
}

void MoneyValidator::setMandatory(bool mandatory)
{
    if (m_mandatory == mandatory)
        return;
    m_mandatory = mandatory;
    emit mandatoryChanged();
    emit changed();
}

QValidator::State MoneyValidator::validate(QString &input, int &pos) const
{
    if (!m_currencySymbol.isEmpty() && input.startsWith(m_currencySymbol)) {
        input.remove(m_currencySymbol);
        --pos;
    }
    if (input.startsWith(QLatin1Char('+'))) {
        input.remove(QLatin1Char('+'));
        --pos;
    }
    DoubleValidator::fixup(input);

    State state = Acceptable;
    if (m_mandatory || !input.isEmpty())
        state = DoubleValidator::validate(input, pos);
    input.prepend(m_currencySymbol);
    // For "$5" with the cursor at 2, removing the symbol gave 1 and this restores 2.
    pos = std::clamp(pos + 1, 0, int(input.size()));
    return state;
}

bool MoneyValidator::validateText(const QString &input, int pos) const
{
    // validate() rewrites its arguments, so it works on copies.
    QString text = input;
    return validate(text, pos) == Acceptable;
}

#include "moc_moneyvalidator.cpp"
