#include "core/highlights/highlightdatefielditem.h"

#include "core/datetime/datehelper.h"
#include "core/highlights/highligtsmanager.h"

namespace {

constexpr char kDueColor[] = "Red";
constexpr char kSoonDueColor[] = "#ff9933";

} // namespace

HighlightDateFieldItem::HighlightDateFieldItem(int kind, bool dueDateMode, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_dueDateMode(dueDateMode)
{
}

HighlightDateFieldItem &HighlightDateFieldItem::operator=(const QDate &date)
{
    setDate(date);
    return *this;
}

void HighlightDateFieldItem::setDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    m_ruleColor = date.isValid() ? ruleColorFor(date) : QString();
    m_color = m_highlightEnabled ? m_ruleColor : QString();
    emit colorChanged();
    emit dateChanged();
}

QString HighlightDateFieldItem::ruleColorFor(const QDate &date) const
{
    const HighlightRule rule = HighligtsManager::instance().highlight(m_kind);
    if (!rule.active)
        return QString();

    // A threshold that is not a whole number counts as 0 days.
    const QDate today = DateHelper::currentServerDate();
    const auto reached = [&](const QString &days) {
        if (days.isEmpty())
            return false;
        const int count = days.toInt();
        return m_dueDateMode ? today.addDays(count) >= date : today >= date.addDays(count);
    };
    if (reached(rule.warnValue))
        return QLatin1String(kDueColor);
    if (reached(rule.earlyWarnValue))
        return QLatin1String(kSoonDueColor);
    return QString();
}

void HighlightDateFieldItem::setColor(const QString &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
}

void HighlightDateFieldItem::setHighlightEnabled(bool enabled)
{
    if (enabled == m_highlightEnabled)
        return;
    m_highlightEnabled = enabled;
    m_color = enabled ? m_ruleColor : QString();
    emit colorChanged();
}

#include "moc_highlightdatefielditem.cpp"
