#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Base of the update finder and installer: one asynchronous task that reports
// progress, fails at most once with a code and a text, and signals its end.
class UpdateTask : public QObject
{
    Q_OBJECT

public:
    explicit UpdateTask(QNetworkAccessManager *network, QObject *parent = nullptr);

    // 0 after success, else the code of the failure (UpdateError::Code).
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

    // The repository's base address for a folder path or an http(s)/file address;
    // relative paths are taken from `baseFolder`. Empty text gives an empty address.
    static QUrl repositoryUrl(const QString &location, const QString &baseFolder);

signals:
    void progressValue(int percent);
    void progressText(const QString &text);
    void error(int code, const QString &errorText);
    void finished();

protected:
    // Reads a whole resource of at most maxBytes; `done` gets the bytes, or an
    // error text when it could not be read.
    void fetch(const QUrl &url, qint64 maxBytes, std::function<void(const QByteArray &, const QString &)> done);
    // Ends the task with a failure: error(), then finished() when `finish` is set.
    void fail(int code, const QString &text, bool finish);
    // Ends the task successfully.
    void succeed();
    // The text of a failed reply, or empty when the reply succeeded.
    static QString replyError(QNetworkReply *reply);

    QPointer<QNetworkAccessManager> m_network;

private:
    int m_errorCode = 0;
    QString m_errorText;
};
