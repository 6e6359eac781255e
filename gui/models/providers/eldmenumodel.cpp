#include "gui/models/providers/eldmenumodel.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/providers/eldlogininfo.h"

namespace {

constexpr int kEldProvidersChanged = 1006;

} // namespace

EldMenuModel::EldMenuModel(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(HttpManager::instance(), &HttpManager::newEvent, this, &EldMenuModel::handleEvents);
    fill();
}

void EldMenuModel::fill()
{
    beginResetModel();
    m_rows.clear();
    const QVariant value = ConfigurationManager::instance().getValue(ConfigurationManager::ActiveEldProviders);
    if (value.canConvert<QVariantList>() && value.typeId() != QMetaType::QString) {
        for (const QVariant &element : value.toList()) {
            const QVariantMap record = element.toMap();
            const uint id = record.value(QStringLiteral("id")).toUInt();
            const QString title = record.value(QStringLiteral("name")).toString();
            if (id != 0 && !title.isEmpty())
                m_rows.append(Row{id, title});
        }
    }
    endResetModel();
}

int EldMenuModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EldMenuModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size() || role != TitleRole)
        return {};
    return m_rows.at(index.row()).title;
}

bool EldMenuModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (data(index, role) == value)
        return false;
    // Views are told only of a row that exists.
    if (role != TitleRole || !index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return false;
    m_rows[index.row()].title = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> EldMenuModel::roleNames() const
{
    return {{TitleRole, "title"}};
}

int EldMenuModel::rowOf(uint id) const
{
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (m_rows.at(i).id == id)
            return int(i);
    }
    return -1;
}

void EldMenuModel::appendRow(uint id, const QString &title)
{
    if (id == 0 || title.isEmpty())
        return;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(Row{id, title});
    endInsertRows();
}

void EldMenuModel::removeRowOf(uint id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void EldMenuModel::handleEvents(int action, QVariantMap data)
{
    if (action != kEldProvidersChanged || data.isEmpty()
        || data.value(QStringLiteral("provider")).toString() != QLatin1String("ELD"))
        return;
    const QString change = data.value(QStringLiteral("action")).toString();
    const bool active = data.value(QStringLiteral("active")).toBool();
    const uint id = data.value(QStringLiteral("id")).toUInt();
    const QString name = data.value(QStringLiteral("name")).toString();

    if (change == QLatin1String("create")) {
        if (active)
            appendRow(id, name);
    } else if (change == QLatin1String("update")) {
        if (!active) {
            removeRowOf(id);
            return;
        }
        const int row = rowOf(id);
        if (row >= 0)
            setData(index(row), name, TitleRole);
        else
            appendRow(id, name);
    } else if (change == QLatin1String("delete")) {
        removeRowOf(id);
    }
}

void EldMenuModel::retrieveLoginInfo(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &EldMenuModel::handleLoginInfo, Qt::QueuedConnection);
    request->get(QStringLiteral("main/rovilo-view/%1").arg(m_rows.at(row).id));
}

void EldMenuModel::handleLoginInfo(const HttpResult &result)
{
    if (const std::optional<EldLoginInfo> info = EldLoginInfo::fromReply(result))
        emit finished(info->title, info->host, info->login, info->password);
}

#include "moc_eldmenumodel.cpp"
