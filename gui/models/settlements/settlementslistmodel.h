#pragma once

#include "gui/models/tables/httptablelistmodel.h"

#include <QStringList>

class HttpResult;

// The settlements history list ("settlements"), with the download of the PDF
// document of every settlement on the loaded page into a folder: one file after
// the other, with progress, cancel and the errors of the run at its end.
class SettlementsListModel : public HttpTableListModel
{
    Q_OBJECT
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum NOTIFY progressMaximumChanged)
public:
    explicit SettlementsListModel(QObject *parent = nullptr);

    int progressValue() const { return m_progressValue; }
    int progressMaximum() const { return m_progressMaximum; }

    // Downloads "Settlement_<id>.pdf" of each row of the loaded page into the folder
    // `path` (a local path or a "file:" URL); finished() follows the last one. A new
    // run replaces one still under way.
    Q_INVOKABLE void initDownload(const QString &path);
    // The ids of the rows of the loaded page, in their order.
    Q_INVOKABLE QStringList listedIds() const;
    // Stops the run: the reply on its way is dropped, and no finished() comes.
    Q_INVOKABLE void cancel();

signals:
    // The errors of the run, one per line; empty when there were none.
    void finished(QString errors);
    void progressValueChanged();
    void progressMaximumChanged();

private:
    void downloadNext(int row);
    void take(const HttpResult &result, int row);

    QStringList m_errors;
    QStringList m_ids;
    QString m_folder;
    quint64 m_run = 0;
    int m_progressMaximum = 0;
    int m_progressValue = 0;
    bool m_cancelled = false;
};
