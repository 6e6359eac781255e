#include "gui/models/pickers/suggestlocationsmodel.h"

#include <QCoreApplication>
#include <QQmlEngine>

// A booked load's stops for the page tests of the suggested-locations dialog:
//   LoadBoardSuggestions.make() gives a shipper with a look-alike saved location
//   (chosen at once) and a consignee with none, which waits for a choice.
class LoadBoardSuggestions : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QObject *make()
    {
        auto *model = new SuggestLocationsModel(this);
        const QVariantMap shipper{{"name", "Lone Star Dock"}, {"address", "1 Main St"}, {"city", "Dallas"},
                                  {"state", "TX"}, {"zip", "75201"}, {"country", "US"}};
        QVariantMap saved = shipper;
        saved.insert("id", 3);
        saved.insert("address", "1 Main Street");
        model->addAddress(0, QStringLiteral("Shipper"), shipper, {saved});
        const QVariantMap consignee{{"name", "Bayou Foods"}, {"address", "7 Harbor Rd"}, {"city", "Houston"},
                                    {"state", "TX"}, {"zip", "77002"}, {"country", "US"}};
        model->addAddress(1, QStringLiteral("Consignee"), consignee, {});
        return model;
    }
};

static void registerLoadBoardSuggestions()
{
    qmlRegisterSingletonType<LoadBoardSuggestions>("tms.test", 1, 0, "LoadBoardSuggestions",
                                                   [](QQmlEngine *, QJSEngine *) -> QObject * { return new LoadBoardSuggestions; });
}
Q_COREAPP_STARTUP_FUNCTION(registerLoadBoardSuggestions)

#include "suggestionsfixture.moc"
