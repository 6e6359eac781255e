#pragma once

#include "gui/models/tables/tablemodel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class ColumnsModel;
class HttpResult;
class SettlementsItemsListModel;

// The base of a payee's settlement preparation: the tables one load fills, each
// by its own request. It counts the answered loads, says when all have arrived
// (selected()), gates the page's refresh and declares the save that the payee
// lists call while processing.
class SettlementsInterface : public TableModel
{
    Q_OBJECT
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum NOTIFY progressMaximumChanged)
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY refreshEnabledChanged)

public:
    explicit SettlementsInterface(QObject *parent = nullptr);

    int progressValue() const { return m_progressValue; }
    int progressMaximum() const { return m_progressMaximum; }
    bool refreshEnabled() const { return m_refreshEnabled; }
    // A load has begun and not all its tables have answered (selected() comes when they have).
    bool loading() const { return m_progressValue < m_progressMaximum; }

    // Creates the payee's settlement on the server; finished(bool) tells how it went.
    // jobId: the scheduled job the settlement joins (empty for none).
    virtual void save(const QString &jobId, bool sendImmediately) = 0;

    // One table load answered (also a failed one); the last one emits selected().
    void stepProgress();
    void setProgressValue(int value);
    void setProgressMaximum(int value);
    void setRefreshEnabled(bool enabled);
    // Back to 0 before a load; silent when it is 0 already.
    void resetProgress();

protected:
    // Installs an item table's columns under its options key (with the titles'
    // digest), sorted by the column named `sort` descending (none when empty),
    // without an averages line; the totals line stays when `totals`.
    static void layoutTable(TableModel *table, ColumnsModel *columns, const QString &key, const QString &sort, bool totals);
    // What every payee's save body holds: "date", "cutoffDate" and "invoicingCompanyId"
    // (0 when empty) of the list, the paycheck and the three charge figures, "total"
    // (reimbursements + paycheck + earnings - deductions), each rounded to cents, and
    // "type", the name of the SettlementModel::SettlementsPayee value.
    static QVariantMap settlementFigures(const SettlementsItemsListModel *list, int payeeType, double paycheck,
                                         double deductions, double reimbursements, double earnings);
    // Puts [{"id"}] of the ids under `key`, unless there are none.
    static void putIds(QVariantMap &body, const QString &key, const QList<uint> &ids);
    // The query of a save: "jobId" only for a valid id, then "sendImmediately" "1" or "0".
    static QList<QPair<QString, QString>> saveQuery(const QString &jobId, bool sendImmediately);
    // POST "settlements/preview?type=<payeeType>" with `body`; the reply's document is
    // written whole to the local file of `fileUrl` (nothing is asked for a URL without
    // one); error() tells why nothing was written.
    void downloadPreview(const QUrl &fileUrl, int payeeType, const QVariantMap &body);
    // POST "settlements" with the save query; a failure is told as
    // `failureText`.arg(reason), then finished(bool).
    void postSettlement(const QVariantMap &body, const QString &jobId, bool sendImmediately, const QString &failureText);
    // A movement's distance (PUT "orders/<order>/movements/<movement>" {"distance"}) or
    // gross pay (POST ".../update-pay-unit" {"payUnit"}); a failure is told, then `reload` runs.
    enum class MovementField { Distance, PayUnit };
    void editMovement(uint orderId, uint movementId, MovementField field, double value, std::function<void()> reload);
    // A day as "yyyy-MM-dd", empty when invalid.
    static QString dayText(const QDate &day);
    // POST of an include or paid mark {flag: on, "ids", "type"}; `done` runs queued with the reply.
    void postMark(const QString &path, const QString &flag, bool on, const QStringList &ids, const QString &type,
                  std::function<void(const HttpResult &)> done);

signals:
    void progressValueChanged();
    void progressMaximumChanged();
    void refreshEnabledChanged();
    void finished(bool success);
    void selected();

private:
    int m_progressValue = 0;
    int m_progressMaximum = 0;
    bool m_refreshEnabled = true;
};

// The names of order document types (numbers as texts) joined by ", "; empty
// entries are skipped, a number without a type gives an empty name in its place.
QString orderFilesText(const QStringList &types);
// An id left-padded with zeros to 4 characters ("42" gives "0042"); longer ones stay.
QString padId(const QString &id);
