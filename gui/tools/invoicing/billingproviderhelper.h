#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class EditModel;
class HttpRequest;
class LocalDirectoryBillingProvider;
class OrdersToSuspendModel;
class ScheduleSendModel;

// The controller of invoice submission on the Invoicing page: posts the checked
// factoring orders and then the direct ones to the server (at once or at a
// scheduled moment), or saves every order's documents into a folder through the
// local directory provider. Keeps the company's factoring provider type, adds
// the Saint John payment parameters, runs the default-debtor resubmission that
// TAFS asks for, counts progress and composes the result texts.
class BillingProviderHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint companyId READ companyId WRITE setCompanyId)
    Q_PROPERTY(QString path READ path WRITE setPath)
    Q_PROPERTY(bool hideSubmitted READ hideSubmitted WRITE setHideSubmitted NOTIFY hideSubmittedChanged)
    Q_PROPERTY(bool hideHold READ hideHold WRITE setHideHold NOTIFY hideHoldChanged)
    Q_PROPERTY(bool downloadingFiles READ downloadingFiles NOTIFY downloadingFilesChanged)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY submitEnabledChanged)
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum NOTIFY progressMaximumChanged)
    Q_PROPERTY(int factoringProviderType READ factoringProviderType NOTIFY factoringProviderTypeChanged)
    Q_PROPERTY(bool factoringSupportApi READ submitEnabled NOTIFY factoringProviderTypeChanged)
    Q_PROPERTY(OrdersToSuspendModel *ordersToSuspendModel READ ordersToSuspendModel WRITE setOrdersToSuspendModel
                   NOTIFY ordersToSuspendModelChanged)
    Q_PROPERTY(ScheduleSendModel *scheduledSendModel READ scheduledSendModel CONSTANT)

public:
    explicit BillingProviderHelper(QObject *parent = nullptr);
    ~BillingProviderHelper() override;

    uint companyId() const { return m_companyId; }
    void setCompanyId(uint companyId);
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    bool hideSubmitted() const { return m_hideSubmitted; }
    void setHideSubmitted(bool hide);
    bool hideHold() const { return m_hideHold; }
    void setHideHold(bool hide);
    bool downloadingFiles() const { return m_downloadingFiles; }
    bool submitEnabled() const { return m_factoringProviderType != 0; }
    // Rounded half away from zero.
    int progressValue() const;
    int progressMaximum() const { return m_progressMaximum; }
    int factoringProviderType() const { return m_factoringProviderType; }
    OrdersToSuspendModel *ordersToSuspendModel() const { return m_ordersToSuspendModel; }
    void setOrdersToSuspendModel(OrdersToSuspendModel *model);
    ScheduleSendModel *scheduledSendModel() const { return m_scheduledSendModel; }
    LocalDirectoryBillingProvider *provider() const { return m_provider; }

    // An empty folder submits; a folder downloads every order's documents into it.
    Q_INVOKABLE void process(const QStringList &directOrders, const QStringList &factoringOrders,
                             const QString &localDirectory);
    Q_INVOKABLE void process(const QStringList &directOrders, const QStringList &factoringOrders);
    Q_INVOKABLE void cancel();
    // Goes on after suspendProcess with the orders checked in ordersToSuspendModel.
    Q_INVOKABLE void suspendOrders();
    Q_INVOKABLE QString errorText() const;
    Q_INVOKABLE QString skippedMessage() const;
    Q_INVOKABLE QString successMessage() const;
    // Takes the payment parameters of a Saint John submission; other models change nothing.
    Q_INVOKABLE void setParametersModel(EditModel *parametersModel);

signals:
    void submitEnabledChanged();
    void progressValueChanged();
    void progressMaximumChanged();
    void hideSubmittedChanged();
    void downloadingFilesChanged();
    void hideHoldChanged();
    void finished(bool success = true);
    void suspendProcess();
    void error(QString errorString);
    void warning(QString warningString);
    void factoringProviderTypeChanged();
    void ordersToSuspendModelChanged();

private:
    enum BillingType { Factoring = 1, Direct = 2 };

    void loadProviderType();
    void resetRun();
    void processNext(const QString &localDirectory = QString());
    HttpRequest *submitGroup(QList<uint> &ids, BillingType type);
    void downloadFinished();
    void analyseDefaultDebtor();
    void setProgressMaximum(int maximum);
    void setDownloadingFiles(bool downloading);
    bool scheduled() const;

    uint m_companyId = 0;
    QString m_path;
    bool m_hideSubmitted = false;
    bool m_hideHold = false;
    int m_factoringProviderType = 0;
    QList<uint> m_factoringIds;
    QList<uint> m_directIds;
    double m_factoringShare = 1.0;
    double m_directShare = 1.0;
    double m_progressValue = 0;
    double m_progressOffset = 0;
    int m_progressMaximum = 0;
    int m_skippedCount = 0;
    bool m_downloadingFiles = false;
    bool m_canceled = false;
    LocalDirectoryBillingProvider *m_provider = nullptr;
    QPointer<HttpRequest> m_factoringRequest;
    QPointer<HttpRequest> m_directRequest;
    ScheduleSendModel *m_scheduledSendModel = nullptr;
    OrdersToSuspendModel *m_ordersToSuspendModel = nullptr;
    QStringList m_errors;
    QVariantMap m_parameters;
    // Names the latest provider-type question; older answers are dropped.
    quint64 m_providerSerial = 0;
};
