#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

class HttpResult;
class HttpRequest;
class ProcessingTendersDialogModel;
class RejectTenderListModel;
class TendersListModel;

// The controller of the tenders page: the list under the chosen status tab and
// the user's answers to tenders, one at a time or the checked ones as a batch.
// A batch sends strictly one request after the other and records each reply in
// the progress rows; a cancel takes effect before the next request.
class Tenders : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *tenderModel READ tenderModel CONSTANT)
    Q_PROPERTY(QObject *rejectTenderModel READ rejectTenderModel CONSTANT)
    Q_PROPERTY(QObject *processingDialogModel READ processingDialogModel CONSTANT)
    Q_PROPERTY(uint filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(uint progressValue READ progressValue WRITE setProgressValue NOTIFY progressValueChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    // The signed-in user is the service's own (user id 0, set by its sign-in): the
    // one who deletes tenders, resets partnerships and checks rows off the open tab.
    Q_PROPERTY(bool serviceUser READ serviceUser CONSTANT)

public:
    explicit Tenders(QObject *parent = nullptr);
    ~Tenders() override;

    QObject *tenderModel() const;
    QObject *rejectTenderModel() const;
    QObject *processingDialogModel() const;
    TendersListModel *tenders() const { return m_tenderModel; }
    RejectTenderListModel *rejectQueue() const { return m_rejectTenderModel; }
    ProcessingTendersDialogModel *progress() const { return m_processingDialogModel; }

    uint filter() const { return m_filter; }
    void setFilter(uint filter);
    uint progressValue() const { return m_progressValue; }
    void setProgressValue(uint value);
    bool processing() const { return m_processing; }
    static bool serviceUser();
    void setProcessing(bool processing);

    // The checked tenders, one after the other.
    Q_INVOKABLE void accept();
    // One tender; 0 does nothing.
    Q_INVOKABLE void accept(uint tenderId);
    // The queued rejections, one after the other, with the checked tenders as progress rows.
    Q_INVOKABLE void reject();
    // One tender with the reason of its queued entry.
    Q_INVOKABLE void reject(uint tenderId);
    // The running batch stops before its next request.
    Q_INVOKABLE void cancelProcessing();
    Q_INVOKABLE void deleteTenders();
    Q_INVOKABLE void deleteTender(uint tenderId);
    // Has the partners send the tenders of these partnerships again.
    Q_INVOKABLE void resetMarkRetrieved(const QVariantList &partnersipIds);

signals:
    void error(const QString &errorString);
    void warning(const QString &warningString);
    void filterChanged();
    void processingChanged();
    void progressValueChanged();
    void openStatusBox();

private:
    enum class Action { Accept, Reject, Delete };

    void applyFilter();
    // The request of one action on one tender; `reason` only for a rejection.
    void send(Action action, uint tenderId, const QString &reason, std::function<void(const HttpResult &)> done);
    void finishSingle(const HttpResult &result);
    void startBatch(Action action);
    void nextStep(Action action);
    void recordReply(uint tenderId, const HttpResult &result);
    void stopCanceled();
    void endBatch();

    TendersListModel *m_tenderModel = nullptr;
    RejectTenderListModel *m_rejectTenderModel = nullptr;
    ProcessingTendersDialogModel *m_processingDialogModel = nullptr;
    QStringList m_pendingIds;
    uint m_filter = 0;
    uint m_progressValue = 0;
    bool m_processing = false;
    bool m_canceled = false;
};
