#pragma once

#include "gui/models/orders/orderfilemodel.h"
#include "gui/tools/scanner/scannerconfig.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class ComboBoxListModel;
class HttpResult;
class QThread;
class QTimer;
class ScanBackend;
class WiaScan;

// The scan page's model: its rows are the pages scanned so far; around them the
// scanners and their paper sources, each scanner's settings (kept in the local
// settings under "Scanner_<name>_..."), the record the document goes to, and the
// scan progress. It owns the scan worker and its thread and only ever queues calls
// to it.
class ScannerModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *scannersModel READ scannersModel WRITE setScannersModel NOTIFY scannersChanged)
    Q_PROPERTY(ComboBoxListModel *sourcesModel READ sourcesModel WRITE setSourcesModel NOTIFY sourcesChanged)
    Q_PROPERTY(ComboBoxListModel *scannerColorsModel READ scannerColorsModel WRITE setScannerColorsModel NOTIFY scannersChanged)
    Q_PROPERTY(ComboBoxListModel *scannerResolutionsModel READ scannerResolutionsModel WRITE setScannerResolutionsModel
                   NOTIFY scannersChanged)
    Q_PROPERTY(ComboBoxListModel *scannerOutputFormatModel READ scannerOutputFormatModel WRITE
                   setScannerOutputFormatModel NOTIFY scannersChanged)
    Q_PROPERTY(ComboBoxListModel *scanToModel READ scanToModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *typeOrderFileModel READ typeOrderFileModel CONSTANT)
    Q_PROPERTY(QByteArray mainImg READ mainImg WRITE setMainImg NOTIFY imgChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourcesChanged)
    Q_PROPERTY(QString table READ table WRITE setTable NOTIFY scanToChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY scanToChanged)
    // The id names a record a scan may go to: decimal digits reading as more than 0.
    Q_PROPERTY(bool idAcceptable READ idAcceptable NOTIFY scanToChanged)
    Q_PROPERTY(OrderFileModel::Type typeOrderFile READ typeOrderFile WRITE setTypeOrderFile NOTIFY scanToChanged)
    Q_PROPERTY(int scannerIdx READ scannerIdx WRITE setScannerIdx NOTIFY scannerChanged)
    Q_PROPERTY(int activeScannerColor READ activeScannerColor WRITE setActiveScannerColor NOTIFY activeScannerConfigChanged)
    Q_PROPERTY(int activeScannerResolution READ activeScannerResolution WRITE setActiveScannerResolution NOTIFY
                   activeScannerConfigChanged)
    Q_PROPERTY(int activeScannerOutputFormat READ activeScannerOutputFormat WRITE setActiveScannerOutputFormat NOTIFY
                   activeScannerConfigChanged)
    Q_PROPERTY(int activeScannerScanBothSides READ activeScannerScanBothSides WRITE setActiveScannerScanBothSides NOTIFY
                   activeScannerConfigChanged)
    Q_PROPERTY(int progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum WRITE setProgressMaximum NOTIFY progressMaximumChanged)
    Q_PROPERTY(bool submitButtonEnabled READ submitButtonEnabled WRITE setSubmitButtonEnabled NOTIFY
                   submitButtonEnabledChanged)
    Q_PROPERTY(bool scanButtonEnabled READ scanButtonEnabled WRITE setScanButtonEnabled NOTIFY scanButtonEnabledChanged)
    Q_PROPERTY(bool readyToScan READ readyToScan WRITE setReadyToScan NOTIFY readyToScanChanged)

public:
    enum ListMenuItemsModelRoles {
        OriginImageRole = Qt::UserRole + 1,
        ThumbRole,
        RotationRole,
    };
    Q_ENUM(ListMenuItemsModelRoles)

    // The largest document an upload takes, in bytes (15 MiB).
    static constexpr qsizetype kMaxUploadBytes = 15728640;

    // How a submission turns its pages into one document: each page's bytes into
    // a one-page PDF (answered on the context's thread, empty bytes when the page
    // does not convert), then the pages' PDFs, in page order, into one (on the
    // thread pool); prepare readies the conversion ahead of a submission. The file
    // utilities' conversion and merge unless a test sets others.
    struct PdfSteps
    {
        // A page of the size it was scanned at.
        std::function<void(const QByteArray &page, QPageSize::PageSizeId size, QObject *context,
                           std::function<void(QVariant)> done)>
            convert;
        std::function<QByteArray(const QList<QByteArray> &pages)> merge;
        std::function<void()> prepare;
    };
    static PdfSteps defaultPdfSteps();

    explicit ScannerModel(QObject *parent = nullptr);
    // Scans through the given library instead of the build's own (tests).
    explicit ScannerModel(std::unique_ptr<ScanBackend> backend, QObject *parent = nullptr);
    ~ScannerModel() override;

    ComboBoxListModel *scannersModel() const { return m_scannersModel; }
    void setScannersModel(ComboBoxListModel *model);
    ComboBoxListModel *sourcesModel() const { return m_sourcesModel; }
    void setSourcesModel(ComboBoxListModel *model);
    ComboBoxListModel *scannerColorsModel() const { return m_scannerColorsModel; }
    void setScannerColorsModel(ComboBoxListModel *model);
    ComboBoxListModel *scannerResolutionsModel() const { return m_scannerResolutionsModel; }
    void setScannerResolutionsModel(ComboBoxListModel *model);
    ComboBoxListModel *scannerOutputFormatModel() const { return m_scannerOutputFormatModel; }
    void setScannerOutputFormatModel(ComboBoxListModel *model);
    ComboBoxListModel *scanToModel() const { return m_scanToModel; }
    ComboBoxListModel *typeOrderFileModel() const { return m_typeOrderFileModel; }

    QByteArray mainImg() const { return m_mainImg; }
    void setMainImg(const QByteArray &img);
    QString source() const { return m_source; }
    void setSource(const QString &source);
    QString table() const { return m_table; }
    void setTable(const QString &table);
    QString id() const { return m_id; }
    bool idAcceptable() const;
    void setId(const QString &id);
    OrderFileModel::Type typeOrderFile() const { return m_typeOrderFile; }
    void setTypeOrderFile(OrderFileModel::Type type);
    int scannerIdx() const { return m_scannerIdx; }
    void setScannerIdx(int index);

    int activeScannerColor() const;
    void setActiveScannerColor(int color);
    int activeScannerResolution() const;
    void setActiveScannerResolution(int resolution);
    int activeScannerOutputFormat() const;
    void setActiveScannerOutputFormat(int format);
    int activeScannerScanBothSides() const;
    void setActiveScannerScanBothSides(int bothSides);

    int progress() const { return m_progress; }
    void setProgress(int progress);
    int progressMaximum() const { return m_progressMaximum; }
    void setProgressMaximum(int maximum);
    bool submitButtonEnabled() const { return m_submitButtonEnabled; }
    void setSubmitButtonEnabled(bool enabled);
    bool scanButtonEnabled() const { return m_scanButtonEnabled; }
    void setScanButtonEnabled(bool enabled);
    bool readyToScan() const { return m_readyToScan; }
    void setReadyToScan(bool ready);

    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void move(int from, int to, int count);
    Q_INVOKABLE void scanPage();
    // Turns the pages, each with its rotation, into one PDF and attaches it to the
    // files of the record `table`/`id`; outcomes are error() and message(). Nothing
    // happens without pages, while a submission runs, or when `id` is not a record
    // number (decimal digits only, above 0).
    Q_INVOKABLE void submitScan();
    // Readies the page conversion while the user scans, so that the first
    // Submit of a session does not hold the window while the web engine starts.
    Q_INVOKABLE void prepareSubmit();

    void setPdfSteps(PdfSteps steps);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void scannersChanged();
    void scannerChanged();
    void sourcesChanged();
    void activeScannerConfigChanged();
    void imgChanged();
    void error(const QString &error);
    void message(const QString &message);
    void warning(const QString &warning);
    void submitButtonEnabledChanged();
    void scanButtonEnabledChanged();
    void progressChanged();
    void progressMaximumChanged();
    void scanToChanged();
    void readyToScanChanged();

private:
    struct ScannedPage
    {
        QByteArray originImage;
        QByteArray thumb;
        int rotation = 0;
        // The paper the page was scanned at.
        QPageSize::PageSizeId pageSize = QPageSize::Letter;
    };

    void loadScanners();
    void loadScannerConfig(const QString &name);
    void saveScannerConfigs() const;
    void fillSources(int index);
    void onReadyToScan();
    void onLoaded(const QByteArray &img);
    // The settings of the chosen scanner; null when none is chosen.
    ScannerConfig *activeConfig();
    const ScannerConfig *activeConfig() const;
    void shutDownWorker();

    // The submission, in the order it runs.
    void pageTurned(int position, const QByteArray &image);
    void convertNextPage();
    void pageConverted(int position, const QByteArray &pdf);
    void finishScanPdf();
    void uploadScan(const QByteArray &pdf);
    void onUploadFinished(const HttpResult &result);
    void resetSubmitState();

    WiaScan *m_worker = nullptr;
    QThread *m_thread = nullptr;
    QStringList m_scannerNames;
    QHash<QString, ScannerConfig> m_scannerConfigs;
    QList<ScannedPage> m_pages;

    ComboBoxListModel *m_scannersModel = nullptr;
    ComboBoxListModel *m_sourcesModel = nullptr;
    ComboBoxListModel *m_scannerColorsModel = nullptr;
    ComboBoxListModel *m_scannerResolutionsModel = nullptr;
    ComboBoxListModel *m_scannerOutputFormatModel = nullptr;
    ComboBoxListModel *m_scanToModel = nullptr;
    ComboBoxListModel *m_typeOrderFileModel = nullptr;

    QByteArray m_mainImg;
    QString m_source;
    QString m_table;
    QString m_id;
    OrderFileModel::Type m_typeOrderFile = OrderFileModel::Type::None;
    int m_scannerIdx = -1;
    int m_progress = -1;
    int m_progressMaximum = -1;
    bool m_submitButtonEnabled = true;
    bool m_scanButtonEnabled = true;
    bool m_readyToScan = false;

    // A running submission: the conversions still out, each page's PDF by page
    // position (empty until it is back), and the record taken when it started.
    PdfSteps m_pdfSteps;
    // From Submit to the submission's one ending (the reply or a failed check).
    bool m_submitting = false;
    int m_pendingPages = 0;
    QList<QByteArray> m_pagePdfs;
    // Turned pages waiting for the converter, with their positions. Handing a page
    // to it takes a while (a scanned page is megabytes), so one goes per turn of the
    // event loop (the feed timer), never a whole stack at once.
    QList<QPair<int, QByteArray>> m_turnedPages;
    // The paper of each page of the submission, by position.
    QList<QPageSize::PageSizeId> m_submitPageSizes;
    // The paper of the pages the scanner is sending now.
    QPageSize::PageSizeId m_scanPageSize = QPageSize::Letter;
    QTimer *m_feedTimer = nullptr;
    QString m_submitTable;
    QString m_submitId;
    OrderFileModel::Type m_submitType = OrderFileModel::Type::None;
};
