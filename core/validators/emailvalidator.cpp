/*
 * Judges e-mail text by two anchored patterns: one for finished input, one for input that may
 * still become so. setCount() rebuilds both for a longer list, and fixup() tidies the ends and
 * reports through sigValid whether an address is present.
 */
#include "core/validators/emailvalidator.h"

namespace {

const QString kAddress = QStringLiteral(R"([a-zA-Z0-9._%+-]*[a-zA-Z0-9_%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,11})");
const QString kPartialAddress = QStringLiteral(R"([a-zA-Z0-9._%+-]*@?[a-zA-Z0-9.-]*\.?[a-zA-Z]*)");

QRegularExpression wholeText(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

EmailValidator::EmailValidator(QObject *parent)
    : Validator(parent)
    , m_acceptable(wholeText(kAddress))
    , m_partial(wholeText(kPartialAddress))
{
}

void EmailValidator::setCount(unsigned int count)
{
    if (count == 0 || count == m_count)
        return;
    QString acceptable = kAddress;
    QString partial = kPartialAddress;
    // Each round adds one optional group, so a count of 3 takes one address and up to two more
    // after commas.
    for (unsigned int i = 1; i < count; ++i) {
        acceptable += QStringLiteral(R"(([\s]*,[\s]*%1)?)").arg(kAddress);
        partial += QStringLiteral(R"([\s]*(,[\s]*%1)?)").arg(kPartialAddress);
    }
    m_acceptable = wholeText(acceptable);
    m_partial = wholeText(partial);
    m_count = count;
    emit countChanged();
}

QValidator::State EmailValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    // In a list the trim would remove the comma just typed, and a second address could never be
    // started.
    if (m_count == 1)
        fixup(input);
    if (m_acceptable.match(input).hasMatch())
        return Acceptable;
    if (m_partial.match(input).hasMatch())
        return Intermediate;
    return Invalid;
}

void EmailValidator::fixup(QString &input) const
{
    // Blanks and commas around the addresses go.
    static const QRegularExpression trailing(QStringLiteral(R"([\s,]*$)"));
    static const QRegularExpression leading(QStringLiteral(R"(^[\s,]*)"));
    input.remove(trailing);
    input.remove(leading);
    emit sigValid(isValidEmail(input));
}

bool EmailValidator::isValidEmail(const QString &text)
{
    static const QRegularExpression address(kAddress);
    return address.match(text).hasMatch();
}

#include "moc_emailvalidator.cpp"
