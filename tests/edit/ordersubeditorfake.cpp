#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QStringList>
#include <QTimer>
#include <QUrl>

// The folder of the page test documents, written by the build for each page test program.
extern const char tmsQuickTestSourceDir[];

// An editor of the order page's popups whose real model comes later (movements,
// express codes, empty moves): it carries the members the page sets and reads,
// loads at once and saves as record 7 on the next pass of the event loop, and
// shows a one-field page. The ids it was asked to load are kept in `loads`
// ("new" for a new record). Page tests create it as tms.test.orders FakeOrderSubEditor.
class FakeOrderSubEditor : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString orderId MEMBER m_orderId NOTIFY dataChanged)
    Q_PROPERTY(QString movementId MEMBER m_movementId NOTIFY dataChanged)
    Q_PROPERTY(QString originId MEMBER m_originId NOTIFY dataChanged)
    Q_PROPERTY(QString initOriginId MEMBER m_initOriginId NOTIFY dataChanged)
    Q_PROPERTY(QString driverId MEMBER m_driverId NOTIFY dataChanged)
    Q_PROPERTY(QString coDriverId MEMBER m_coDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString carrierId MEMBER m_carrierId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId MEMBER m_trailerId NOTIFY dataChanged)
    Q_PROPERTY(QString note MEMBER m_note NOTIFY dataChanged)
    Q_PROPERTY(bool addAccessorial MEMBER m_addAccessorial NOTIFY dataChanged)
    Q_PROPERTY(bool addAccessorialVisible MEMBER m_addAccessorialVisible NOTIFY dataChanged)
    // What changeDrivers() and changeTrailer() answer.
    Q_PROPERTY(bool changesDrivers MEMBER m_changesDrivers NOTIFY dataChanged)
    Q_PROPERTY(bool changesTrailer MEMBER m_changesTrailer NOTIFY dataChanged)
    Q_PROPERTY(QStringList loads MEMBER m_loads NOTIFY dataChanged)

public:
    explicit FakeOrderSubEditor(QObject *parent = nullptr)
        : EditModel(QUrl::fromLocalFile(QLatin1String(tmsQuickTestSourceDir) + QLatin1String("/OneFieldPage.qml")).toString(), parent)
    {
    }

    Q_INVOKABLE bool changeDrivers() const { return m_changesDrivers; }
    Q_INVOKABLE bool changeTrailer() const { return m_changesTrailer; }

signals:
    void fillAccessorial(double amount, const QString &accountName);

protected:
    void loadNew() override
    {
        m_loads << QStringLiteral("new");
        EditModel::loadNew();
    }
    void loadExisting() override
    {
        m_loads << itemId();
        QTimer::singleShot(0, this, [this] {
            emit dataChanged();
            emit loaded(false);
        });
    }
    void saveItem() override
    {
        QTimer::singleShot(0, this, [this] {
            HttpResult result;
            result.json = QJsonDocument(QJsonObject{{QStringLiteral("id"), QStringLiteral("7")}});
            result.parse();
            saveFinished(result);
        });
    }

private:
    QString m_orderId;
    QString m_movementId;
    QString m_originId;
    QString m_initOriginId;
    QString m_driverId;
    QString m_coDriverId;
    QString m_carrierId;
    QString m_trailerId;
    QString m_note;
    QStringList m_loads;
    bool m_addAccessorial = false;
    bool m_addAccessorialVisible = false;
    bool m_changesDrivers = false;
    bool m_changesTrailer = false;
};

static void registerFakeOrderSubEditor()
{
    qmlRegisterType<FakeOrderSubEditor>("tms.test.orders", 1, 0, "FakeOrderSubEditor");
}
Q_COREAPP_STARTUP_FUNCTION(registerFakeOrderSubEditor)

#include "ordersubeditorfake.moc"
