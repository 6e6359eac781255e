#include "gui/models/tenders/tenderslistmodel.h"

TendersListModel::TendersListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("edi_tenders"), parent)
{
}

QUrlQuery TendersListModel::extraQuery() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("status"), QString::number(m_tendersFilter));
    return query;
}

QStringList TendersListModel::extraFields() const
{
    return {QStringLiteral("status"), QStringLiteral("accepted"), QStringLiteral("rejected"),
            QStringLiteral("loadNumber")};
}

#include "moc_tenderslistmodel.cpp"
