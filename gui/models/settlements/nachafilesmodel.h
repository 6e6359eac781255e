#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

class HttpRequest;
class HttpResult;
class QNetworkAccessManager;

// The NACHA payment files of chosen settlements: asks the server to generate
// them (one per invoicing company, a server job whose progress is passed on),
// lists them by company, and downloads one into a file the user picked. The
// files are served at addresses that need no sign-in, so a download is a plain
// GET on the model's own network access.
class NachaFilesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { NameRole = Qt::UserRole + 1, UrlRole };

    explicit NachaFilesModel(QObject *parent = nullptr);
    ~NachaFilesModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Generates the files of these settlements; an empty list does nothing.
    Q_INVOKABLE void loadModel(const QStringList &settlementsList);
    // Downloads `url` into the local file of `saveTo` (its name made safe);
    // finished(reason) tells a failure, a saved file says nothing.
    Q_INVOKABLE void downloadFile(const QString &url, const QUrl &saveTo);
    // Cancels the running generation's server job; nothing of it is told afterwards.
    Q_INVOKABLE void cancel();

signals:
    void finished(const QString &error);
    void progressChanged(int progress);

private:
    struct File
    {
        QString name;
        QString url;
    };

    void generated(const HttpResult &result);
    void downloaded(class QNetworkReply *reply, const QString &target);

    QList<File> m_files;
    QPointer<HttpRequest> m_request;
    QNetworkAccessManager *m_network = nullptr;
};
