#pragma once

#include "core/network/httpparams.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QByteArray>
#include <QList>
#include <QProperty>
#include <QStringList>

class ColumnsModel;

// The files attached to one parent record ("<collection>/<id>/files"), with the
// files tab's operations: upload of local files or held bytes, delete, save to
// disk, print, a file as an e-mail link, and the export of the listed files into
// a folder, one download at a time, with a progress count and cancel.
class FilesListHttpModel : public HttpTableListModel
{
    Q_OBJECT
    Q_PROPERTY(bool viewEnabled READ viewEnabled WRITE setViewEnabled NOTIFY viewEnabledChanged)
    Q_PROPERTY(bool printEnabled READ printEnabled WRITE setPrintEnabled NOTIFY printEnabledChanged)
    Q_PROPERTY(bool printerAvailable READ printerAvailable CONSTANT)
    Q_PROPERTY(bool cameraFeature READ cameraFeature CONSTANT)
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum NOTIFY progressMaximumChanged)
    Q_PROPERTY(bool waitForFile READ waitForFile WRITE setWaitForFile NOTIFY waitForFileChanged BINDABLE bindableWaitForFile)

public:
    explicit FilesListHttpModel(const QString &tableName, QObject *parent = nullptr);

    // The parent editor's column set: sorted by "date" descending, 25 rows a page.
    void initColumns(ColumnsModel *columns);
    // A valid parent id binds the table to "<table>/<id>/files"; any other changes nothing.
    void setForeignKey(const QString &table, const QString &id) override;

    bool viewEnabled() const { return m_viewEnabled; }
    void setViewEnabled(bool enabled);
    bool printEnabled() const { return m_printEnabled; }
    void setPrintEnabled(bool enabled);
    bool printerAvailable() const { return m_printerAvailable; }
    bool cameraFeature() const { return m_cameraFeature; }
    int progressValue() const { return m_progressValue; }
    int progressMaximum() const { return m_progressMaximum; }
    bool waitForFile() const { return m_waitForFile.value(); }
    void setWaitForFile(bool wait);
    QBindable<bool> bindableWaitForFile() { return &m_waitForFile; }

    Q_INVOKABLE void addLocalFile(const QString &url);
    Q_INVOKABLE void addFile(const QString &fileName, const QByteArray &filePath, const HttpParams &extraParams);
    Q_INVOKABLE void addFile(const QString &fileName, const QByteArray &filePath);
    Q_INVOKABLE void deleteFile(const QString &id);
    Q_INVOKABLE void saveFile(const QString &id, const QString &fileName);
    Q_INVOKABLE void printFile(const QByteArray &fileData);
    Q_INVOKABLE void sendFile(const QString &id);
    Q_INVOKABLE void exportFiles(const QString &dir);
    Q_INVOKABLE void cancel();

    // path itself when nothing is there, else the first free "<base> - Copy.<suffix>",
    // "<base> - Copy (2).<suffix>" ... beside it, as an absolute path.
    static QString availableCopyName(const QString &path);

signals:
    void printEnabledChanged();
    void viewEnabledChanged();
    void addUrl(QString name, QString url, uint size);
    void fileUploadError(QString errString);
    void progressValueChanged();
    void progressMaximumChanged();
    void finished();
    void exportFilesError(QString errString);
    // An export wrote every one of its files into the folder.
    void filesExported(int count, QString folder);
    void waitForFileChanged();

private:
    struct ExportEntry
    {
        QString name;
        QString targetPath;
        QString id;
    };

    // "<path>/<id>" and a suffix, or empty (with error emitted) when the id cannot name a file.
    QString filePath(const QString &id, const QString &suffix = QString());
    void upload(const QString &fileName, const QByteArray &data, const HttpParams &fields);
    void exportNext();
    void onExportDownloaded(quint64 exportSerial, int index, const HttpResult &result);
    void finishExport();

    bool m_viewEnabled = true;
    bool m_printEnabled = true;
    bool m_printerAvailable = false;
    bool m_cameraFeature = false;
    QList<ExportEntry> m_exportEntries;
    bool m_cancelled = false;
    bool m_exportRunning = false;
    bool m_downloading = false;
    quint64 m_exportSerial = 0;
    QStringList m_exportErrors;
    QString m_exportFolder;
    int m_progressValue = 0;
    int m_progressMaximum = 0;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(FilesListHttpModel, bool, m_waitForFile, false,
                                         &FilesListHttpModel::waitForFileChanged)
    uint m_printTask = 0;
};
