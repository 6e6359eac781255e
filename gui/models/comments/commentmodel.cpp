#include "gui/models/comments/commentmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/pickers/comboboxlistmodel.h"

CommentModel::CommentModel(const QString &foreignTable, QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CommentPage.qml"), parent)
    , m_scoresModel(new ComboBoxListModel(this))
    , m_foreignTable(foreignTable)
{
    m_scoresModel->addItem(QStringLiteral(" "), 0);
    for (int points = 1; points <= 10; ++points)
        m_scoresModel->addItem(tr("%1 Point").arg(points), points);
}

void CommentModel::setComment(const QString &comment)
{
    if (m_comment == comment)
        return;
    m_comment = comment;
    emit dataChanged();
}

void CommentModel::setScore(uint score)
{
    if (m_score == score)
        return;
    m_score = score;
    emit dataChanged();
}

void CommentModel::setActionDate(const QDate &date)
{
    if (m_actionDate == date)
        return;
    m_actionDate = date;
    emit dataChanged();
}

void CommentModel::setPopupAlert(bool alert)
{
    if (m_popupAlert == alert)
        return;
    m_popupAlert = alert;
    emit dataChanged();
}

void CommentModel::setForeignKey(const QString &key)
{
    if (m_foreignKey.text() == key)
        return;
    m_foreignKey = key;
    emit dataChanged();
}

void CommentModel::setScoreVisible(bool visible)
{
    if (m_scoreVisible == visible)
        return;
    m_scoreVisible = visible;
    emit dataChanged();
}

void CommentModel::setActionDateVisible(bool visible)
{
    if (m_actionDateVisible == visible)
        return;
    m_actionDateVisible = visible;
    emit dataChanged();
}

void CommentModel::setPopupAlertVisible(bool visible)
{
    if (m_popupAlertVisible == visible)
        return;
    m_popupAlertVisible = visible;
    emit dataChanged();
}

QString CommentModel::path() const
{
    const QString owner = DB::ForeignKey::pathSegment(m_foreignKey.text());
    if (owner.isEmpty() || m_foreignTable.isEmpty())
        return {};
    const QString collection = QStringLiteral("%1/%2/comments").arg(m_foreignTable, owner);
    if (isNew())
        return collection;
    const QString id = DB::ForeignKey::pathSegment(itemId());
    return id.isEmpty() ? QString() : collection + QLatin1Char('/') + id;
}

QVariantMap CommentModel::body() const
{
    QVariantMap body{{QStringLiteral("comments"), m_comment}};
    if (m_scoreVisible)
        body.insert(QStringLiteral("score"), m_score);
    if (m_actionDateVisible)
        body.insert(QStringLiteral("actionDate"), m_actionDate);
    if (m_popupAlertVisible)
        body.insert(QStringLiteral("alert"), m_popupAlert);
    return body;
}

void CommentModel::resetMembers()
{
    m_score = 0;
    m_comment.clear();
    m_actionDate = QDate();
    m_popupAlert = false;
}

void CommentModel::clearData()
{
    resetMembers();
    emit dataChanged();
}

void CommentModel::loadNew()
{
    resetMembers();
    emit dataChanged();
    emit loaded(false);
}

void CommentModel::loadExisting()
{
    requestRecord({.path = path(),
                   .invalidText = tr("The comment cannot be read: its record id is not valid."),
                   .read = [this] { readRecord(); }});
}

void CommentModel::readRecord()
{
    m_comment = recordData.value(QStringLiteral("comments")).toString();
    m_score = recordData.value(QStringLiteral("score")).toUInt();
    m_popupAlert = recordData.value(QStringLiteral("alert")).toBool();
    m_actionDate = recordData.value(QStringLiteral("actionDate")).toDate();
}

void CommentModel::saveItem()
{
    const QString target = path();
    if (target.isEmpty()) {
        setErrorText(tr("The comment cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) { saveFinished(result); });
    if (isNew())
        request->post(target, body());
    else
        request->put(target, body());
}

#include "moc_commentmodel.cpp"
