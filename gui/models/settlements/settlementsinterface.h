#pragma once

#include "gui/models/tables/tablemodel.h"

#include <QString>
#include <QStringList>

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
