#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantMap>

class HttpResult;

// The company's active accounts at the ELD tracking application, behind the main
// page's "ELD" menu: filled from the login's ActiveEldProviders, kept current by
// the server's account events (1006), and fetching an account's access data.
class EldMenuModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { TitleRole = Qt::UserRole + 1 };

    explicit EldMenuModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // GET "main/rovilo-view/<id>" of the row; answers with finished() (nothing on failure).
    Q_INVOKABLE void retrieveLoginInfo(int row);

public slots:
    void handleEvents(int action, QVariantMap data);

signals:
    void finished(QString title, QString host, QString login, QString password);

private:
    struct Row
    {
        uint id = 0;
        QString title;
    };

    void fill();
    void appendRow(uint id, const QString &title);
    void removeRowOf(uint id);
    int rowOf(uint id) const;
    void handleLoginInfo(const HttpResult &result);

    QList<Row> m_rows;
};
