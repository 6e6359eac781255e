#include "gui/models/pickers/schedulesendmodel.h"

#include "core/datetime/datehelper.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QLocale>

ScheduleSendModel::ScheduleSendModel(QObject *parent, bool beta)
    : QObject(parent)
    , m_list(new ComboBoxListModel(this))
    , m_beta(beta)
{
    m_namesDate = DateHelper::currentServerDate();
    for (int time = Immediately; time <= Custom; ++time)
        m_list->addItem(rowText(SendTime(time), m_namesDate), time);
}

QString ScheduleSendModel::rowText(SendTime time, QDate today) const
{
    QString text;
    switch (time) {
    case Immediately: return tr("Immediately");
    case Tomorrow: text = tr("Tomorrow"); break;
    case DayAfterTomorrow: text = QLocale().dayName(today.addDays(2).dayOfWeek(), QLocale::LongFormat); break;
    case NextDay: text = QLocale().dayName(today.addDays(3).dayOfWeek(), QLocale::LongFormat); break;
    case Custom: text = tr("Custom"); break;
    }
    return m_beta ? text + tr(" (beta)") : text;
}

void ScheduleSendModel::refreshDayNames()
{
    const QDate today = DateHelper::currentServerDate();
    if (today == m_namesDate)
        return;
    m_namesDate = today;
    for (const SendTime time : {DayAfterTomorrow, NextDay}) {
        const int row = m_list->indexOfValue(int(time));
        if (row >= 0)
            m_list->setData(m_list->index(row), rowText(time, today), ComboBoxListModel::TextRole);
    }
}

void ScheduleSendModel::setSend(bool on)
{
    if (m_send == on)
        return;
    m_send = on;
    emit sendChanged();
}

void ScheduleSendModel::setSendTime(SendTime time)
{
    if (m_sendTime == time)
        return;
    m_sendTime = time;
    emit sendChanged();
}

void ScheduleSendModel::setSendCustomDate(const QDateTime &date)
{
    if (m_sendCustomDate == date && m_sendCustomDate.isNull() == date.isNull())
        return;
    m_sendCustomDate = date;
    emit sendChanged();
}

QAbstractListModel *ScheduleSendModel::sendTimeModel()
{
    refreshDayNames();
    return m_list;
}

QDateTime ScheduleSendModel::getSendDate(SendTime time)
{
    refreshDayNames();
    int days = 0;
    switch (time) {
    case Tomorrow: days = 1; break;
    case DayAfterTomorrow: days = 2; break;
    case NextDay: days = 3; break;
    case Custom: {
        if (m_sendCustomDate.isNull())
            return {};
        QDateTime moment = m_sendCustomDate;
        moment.setTime(QTime(moment.time().hour(), moment.time().minute()));
        return moment;
    }
    default:
        return {};
    }
    QDateTime moment = DateHelper::currentServerDateTime().addDays(days);
    moment.setTime(QTime(8, 0));
    return moment;
}

#include "moc_schedulesendmodel.cpp"
