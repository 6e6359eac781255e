#pragma once

#include "core/network/httprequest.h"
#include "gui/models/settlements/settlementsinterface.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

// A payee's preparation whose load and save are scripted: select() answers its
// one table on the next turn of the event loop (with a load call, once the call
// has ended), save() records the call and succeeds unless the payee is listed as
// failing.
class ScriptedPreparation : public SettlementsInterface
{
    Q_OBJECT
public:
    struct Save
    {
        QString payee;
        QString jobId;
        bool sendImmediately = false;
    };

    ScriptedPreparation(const QString &payee, QList<Save> *saves, const QSet<QString> *failing, QObject *parent)
        : SettlementsInterface(parent), m_payee(payee), m_saves(saves), m_failing(failing)
    {
        setProgressMaximum(1);
    }

    // select() posts to `path` of the stand-in and answers its table when the call ends.
    void setLoadCall(const QString &path) { m_loadPath = path; }
    // The load call still waits for its answer.
    bool loadWaiting() const { return m_load && m_load->isBusy(); }

    void select() override
    {
        if (progressValue() > 0 && progressValue() < progressMaximum())
            return;
        setRefreshEnabled(false);
        resetProgress();
        if (m_loadPath.isEmpty()) {
            QTimer::singleShot(0, this, [this] { stepProgress(); });
            return;
        }
        m_load = new HttpRequest(this);
        connect(m_load, &HttpRequest::finished, this, [this] { stepProgress(); });
        m_load->post(m_loadPath);
    }

    void save(const QString &jobId, bool sendImmediately) override
    {
        m_saves->append({m_payee, jobId, sendImmediately});
        QTimer::singleShot(0, this, [this] {
            const bool ok = !m_failing->contains(m_payee);
            if (!ok)
                emit error(QStringLiteral("Saving %1 failed").arg(m_payee));
            emit finished(ok);
        });
    }

private:
    QString m_loadPath;
    QPointer<HttpRequest> m_load;
    QString m_payee;
    QList<Save> *m_saves;
    const QSet<QString> *m_failing;
};
