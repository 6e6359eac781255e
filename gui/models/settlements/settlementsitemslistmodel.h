#pragma once

#include "core/db/foreignkey.h"
#include "core/network/httpresultrow.h"
#include "gui/models/pickers/listmenuitemsmodel.h"

#include <QDate>
#include <QMetaObject>
#include <QStringList>

#include <functional>
#include <memory>

class HttpResult;
class ScheduleSendModel;
class SettlementsInterface;

// The base of the payee lists of the settlement-generation page (drivers,
// carriers, staff). A row is a payee; its check mark is the approval of the
// payee's settlement, kept on the server. The list holds the period and the
// company, processes the approved payees one after another through their
// preparation models (select, then save) and carries a timed sending by one
// scheduled job per run.
class SettlementsItemsListModel : public ListMenuItemsModel
{
    Q_OBJECT
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum NOTIFY progressMaximumChanged)
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY refreshEnabledChanged)
    Q_PROPERTY(QDate cutoffDate READ cutoffDate WRITE setCutoffDate)
    Q_PROPERTY(QDate settlementDate READ settlementDate WRITE setSettlementDate)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY filterChanged)
    Q_PROPERTY(ScheduleSendModel *scheduledSendModel READ scheduledSendModel CONSTANT)

public:
    // A row of a list reply, read in place.
    using ReplyRow = HttpResultRow;

    // Makes a payee's preparation model (parent: the list).
    using ItemModelFactory = std::function<SettlementsInterface *(const QString &id, SettlementsItemsListModel *list)>;

    explicit SettlementsItemsListModel(QObject *parent = nullptr);
    ~SettlementsItemsListModel() override;

    int progressValue() const { return m_progressValue; }
    int progressMaximum() const { return m_progressMaximum; }
    bool refreshEnabled() const { return m_refreshEnabled; }
    QDate cutoffDate() const { return m_cutoffDate; }
    void setCutoffDate(const QDate &date);
    QDate settlementDate() const { return m_settlementDate; }
    void setSettlementDate(const QDate &date);
    QString invoicingCompanyId() const { return m_invoicingCompanyId.text(); }
    void setInvoicingCompanyId(const QString &id);
    ScheduleSendModel *scheduledSendModel() const { return m_scheduledSendModel; }
    int settlementType() const { return m_settlementType; }
    // The scheduled job of the current run (empty without one).
    QString sendingJobId() const { return m_sendingJobId.text(); }

    // Replaces how preparation models are made (the payee kinds' own models by default).
    void setItemModelFactory(ItemModelFactory factory);

    Q_INVOKABLE void cancel();
    Q_INVOKABLE QString errorText() const;
    Q_INVOKABLE virtual void process(const QString &id);
    Q_INVOKABLE void process() { process(QString()); }
    Q_INVOKABLE virtual void refresh(int currentIndex) = 0;

    void check(const QString &id) override;
    void uncheck(const QString &id) override;
    void checkAll() override;
    void uncheckAll() override;
    void createItemModel(int row) override;
    // The same, handing back the model it replaces (null when none was replaced):
    // the caller decides when the former one goes.
    std::unique_ptr<QObject> renewItemModel(int row);

    // Approves (or withdraws) the payees' settlements on the server.
    void setApproved(const QStringList &ids, bool approve);
    // Reports the row of the first row with that id (0 when none, -1 for an empty list).
    void selectRowById(const QString &id);
    void setRefreshEnabled(bool enabled);

signals:
    void finished();
    void progressValueChanged();
    void progressMaximumChanged();
    void filterChanged();
    void approved(bool status = true);
    void changeCurrentIndex(int index);
    void refreshEnabledChanged();

protected:
    virtual void processNext();
    // The end of a run, before finished(): the drivers and staff recompute their total.
    virtual void runEnded() {}
    // The payee kind's own preparation model; none until that kind has one.
    virtual SettlementsInterface *makeItemModel(const QString &id);

    // The job steps of a run with a timed sending.
    void prepareSendingJob();
    void sendingJobResolved(uint jobId, const QString &errorText);
    void releaseSendingJob();

    // Reloads the listed rows from a collection's list: an Or of "id" equalities
    // over the rows plus `conditions` (joined with And). `apply` merges one reply
    // row into m_items (inside the reset) and returns its id.
    void refreshRows(int currentIndex, const QString &path, const QStringList &fields, const QStringList &conditions,
                     std::function<QString(const ReplyRow &row)> apply);
    // GET of a payee list route with "invoicingCompanyId", "cutoffDate" and the
    // extra items; the reply's rows reach `append` inside one reset.
    void requestList(const QString &path, const QList<QPair<QString, QString>> &extra,
                     std::function<void(const ReplyRow &row)> append);
    // Overwrites every listed row with that id (dropping its model reference).
    void overwriteRows(const Item &item);

    int m_settlementType = 0;

private:
    void runPayee(const QString &id);
    void payeeSelected(SettlementsInterface *model);
    void payeeFinished(const QString &id, bool success);
    void endRun();
    void deleteJob(const QString &jobId);
    bool sendImmediately() const;

    QDate m_cutoffDate;
    QDate m_settlementDate;
    QStringList m_queue;
    DB::ForeignKey m_invoicingCompanyId;
    DB::ForeignKey m_sendingJobId;
    ScheduleSendModel *m_scheduledSendModel = nullptr;
    bool m_anySaved = false;
    bool m_cancelled = false;
    bool m_ownJob = true;
    int m_progressValue = 0;
    int m_progressMaximum = 0;
    QStringList m_errors;
    bool m_refreshEnabled = true;
    ItemModelFactory m_factory;
    QMetaObject::Connection m_stepConnection;
};
