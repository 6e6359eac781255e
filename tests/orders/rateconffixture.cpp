#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/rateconf/rateconfparserstopsmodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>

// Small filled models for the page tests of the rate confirmation lists:
//   RateConfFixture.stops(["Pickup", "Stop", "Delivery"]), RateConfFixture.suggestions()
//   RateConfFixture.demoPdf("RC-40017"): the bytes of a demo rate confirmation
class RateConfFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Stops named A, B, C... of the given reply types, owned by the fixture.
    Q_INVOKABLE QObject *stops(const QStringList &types)
    {
        auto *model = new RateConfParserStopsModel(this);
        QVariantList stops;
        for (int i = 0; i < types.size(); ++i) {
            stops.append(QVariantMap{{"name", QString(QChar(u'A' + i))}, {"type", types.at(i)},
                                     {"address1", QStringLiteral("%1 Main St").arg(i + 1)},
                                     {"city", QStringLiteral("Chicago")}, {"state", QStringLiteral("IL")},
                                     {"zip", QStringLiteral("60607")}, {"country", QStringLiteral("USA")}});
        }
        model->setStops(stops);
        return model;
    }
    // Two rows: the shipper with an exact match, a stop with two near locations.
    Q_INVOKABLE QObject *suggestions()
    {
        auto *model = new SuggestLocationsModel(this);
        const QVariantMap shipper{{"name", "Lakeside Cold Storage"}, {"address", "1200 S Canal St"},
                                  {"city", "Chicago"}, {"state", "IL"}, {"zip", "60607"}, {"country", "USA"}};
        QVariantMap exact = shipper;
        exact.insert("id", 1);
        model->addAddress(0, QStringLiteral("Shipper"), shipper, {exact});
        const QVariantMap stop{{"name", "Windy City Crossdock"}, {"address", "900 W Lake St"},
                               {"city", "Chicago"}, {"state", "IL"}, {"zip", "60607"}, {"country", "USA"}};
        QVariantMap near = shipper;
        near.insert("id", 1);
        QVariantMap other{{"id", 7}, {"name", "Canal Street Dock"}, {"address", "40 W Canal St"},
                          {"city", "Chicago"}, {"state", "IL"}, {"zip", "60607"}, {"country", "USA"}};
        model->addAddress(1, QStringLiteral("Stop"), stop, {near, other});
        return model;
    }
    Q_INVOKABLE QByteArray demoPdf(const QString &load) const
    {
        QFile file(QStringLiteral(TMS_RATECONF_DIR "/rate-confirmation-%1.pdf").arg(load));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    Q_INVOKABLE QString currentLocationId(QObject *model, int key) const
    {
        auto *suggestions = qobject_cast<SuggestLocationsModel *>(model);
        return suggestions ? suggestions->currentLocationId(key) : QString();
    }
};

static void registerRateConfFixture()
{
    qmlRegisterSingletonType<RateConfFixture>("tms.test", 1, 0, "RateConfFixture",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new RateConfFixture; });
}
Q_COREAPP_STARTUP_FUNCTION(registerRateConfFixture)

#include "rateconffixture.moc"
