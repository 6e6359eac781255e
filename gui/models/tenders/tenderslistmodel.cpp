#include "gui/models/tenders/tenderslistmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"

#include <QTimer>

TendersListModel::TendersListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("edi_tenders"), parent)
    , m_buttonsModel(new TableModel(this))
{
    auto *columns = new ColumnsModel(m_buttonsModel);
    columns->append(new SqlTableColumn(-1, QString(), QString(), 150, SqlTableColumn::ShownByDefault,
                                       Qt::AlignCenter, SqlTableColumn::AcceptReject, 2));
    m_buttonsModel->setColumns(columns, QString(), true);
    connect(this, &TendersListModel::tendersFilterChanged, this, &TendersListModel::applyFilter);
    // The buttons' header is as high as the list's, its total lines included.
    connect(this, &TableModel::headerHeightChanged, this,
            [this] { m_buttonsModel->setHeaderBaseHeight(headerHeight()); });
}

TendersListModel::~TendersListModel() = default;

void TendersListModel::setFilter(int filter)
{
    if (filter == m_tendersFilter)
        return;
    m_tendersFilter = filter;
    emit tendersFilterChanged();
}

QObject *TendersListModel::buttonsModel() const
{
    return m_buttonsModel;
}

TableFilterModel *TendersListModel::buildFilterModel(int filter)
{
    auto *model = new TableFilterModel;
    const auto add = [model](const QString &name, const QVariant &value, const char *operation,
                             const char *condition = "AND", bool groupOr = false) {
        model->append(new TableFilterColumn(name, value, QLatin1String(operation), QLatin1String(condition), groupOr));
    };
    const QString expiration = QStringLiteral("DATE(offerExpiration)");
    const QString now = QStringLiteral("NOW()");
    // Not expired: today or later by the server's date, or no expiry at all.
    const auto notExpired = [&] {
        add(expiration, now, ">=");
        add(expiration, now, " IS NULL ", "OR", true);
    };
    switch (filter) {
    case Available:
        add(QStringLiteral("status"), 1, "<>");
        add(QStringLiteral("accepted"), true, "<>");
        add(QStringLiteral("rejected"), true, "<>");
        notExpired();
        break;
    case Accepted:
        add(QStringLiteral("accepted"), true, "=");
        add(QStringLiteral("status"), 1, "<>");
        break;
    case Rejected:
        add(QStringLiteral("rejected"), true, "=");
        add(QStringLiteral("status"), 1, "<>");
        break;
    case Expired:
        add(expiration, now, "<");
        add(QStringLiteral("accepted"), true, "<>");
        add(QStringLiteral("rejected"), true, "<>");
        break;
    default:
        add(QStringLiteral("status"), filter, "=");
        notExpired();
        break;
    }
    return model;
}

void TendersListModel::applyFilter()
{
    setFilterModel(buildFilterModel(m_tendersFilter));
    QTimer::singleShot(0, this, &TendersListModel::select);
}

void TendersListModel::updateData()
{
    QTimer::singleShot(0, this, &TendersListModel::startUpdating);
    auto *request = new HttpRequest(this);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(tr("Can not update Tenders list. %1").arg(result.errorString()));
        QTimer::singleShot(0, this, &TendersListModel::select);
        emit finishUpdating();
    });
    request->post(QStringLiteral("edi-tenders/retrieve"), HttpParams(QVariantMap()));
}

void TendersListModel::processList(HttpResult result)
{
    if (result.isSuccess() && result.parser) {
        m_buttonsModel->clear();
        const bool enabled = m_tendersFilter == Available;
        // One button cell per listed tender, in the list's order.
        for (qsizetype row = 0; row < result.parser->rows().size(); ++row)
            m_buttonsModel->addRow({enabled});
        m_buttonsModel->select();
    }
    HttpTableListModel::processList(result);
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
