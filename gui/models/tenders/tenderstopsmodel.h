#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QGeoLocation>
#include <QList>
#include <QString>
#include <QVariant>

// One stop of an EDI tender: where the freight is picked up or delivered and the
// appointment window there.
struct TenderStop
{
    QString name;
    QString locationId;
    QGeoLocation location;
    QDateTime dateFrom;
    QDateTime dateTo;
};

// The read-only stops of one EDI tender, in the order the server lists them. The
// tender editor gives it the tender's id and asks it to load after every load of
// the tender; a map draws the stops as one route from the route signals.
class TenderStopsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString tenderId READ tenderId WRITE setTenderId NOTIFY tenderIdChanged)

public:
    enum Roles { NameRole = Qt::UserRole + 1, LocationRole, AddressRole, DateFromRole, DateToRole };

    explicit TenderStopsModel(QObject *parent = nullptr);
    ~TenderStopsModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString tenderId() const { return m_tenderId; }
    // Held as a record id ("0" and empty are none); setting it does not load.
    void setTenderId(const QString &id);

    // Empties the list and asks for the stops of the tender; only the reply to the
    // newest call fills it. An id that names no tender asks nothing.
    Q_INVOKABLE void loadStops();

    const QList<TenderStop> &stops() const { return m_stops; }

signals:
    void error(QString text);
    void tenderIdChanged();
    void startRoutesChanging();
    void addRoute(QList<QVariant> routes);
    void routesChanged();

private:
    void readStops(const class HttpResult &result);
    static TenderStop stopOf(const QVariantMap &row);

    QString m_tenderId;
    QList<TenderStop> m_stops;
    quint64 m_serial = 0;
};
