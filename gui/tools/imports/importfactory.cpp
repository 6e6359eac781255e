/*
 * Finds an import model's maker by name in a fixed table and runs it. ImportFactory::model walks
 * the table from kinds(), and the first row whose name matches decides the result. The rows are
 * filled by three small helpers, which hide the different constructor arguments of the models
 * behind one Maker signature. A new kind therefore needs only its include and a row; the lookup
 * itself does not change.
 */
#include "gui/tools/imports/importfactory.h"

#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/imports/carriersmodel.h"
#include "gui/models/imports/documenttypesmodel.h"
#include "gui/models/imports/driverseldmodel.h"
#include "gui/models/imports/driversmodel.h"
#include "gui/models/imports/efsfuelcardsmodel.h"
#include "gui/models/imports/expresscodesmodel.h"
#include "gui/models/imports/importcustomersmodel.h"
#include "gui/models/imports/importlocationsmodel.h"
#include "gui/models/imports/importtollsmodel.h"
#include "gui/models/imports/lovesfuelcardsmodel.h"
#include "gui/models/imports/motivefuelcardsmodel.h"
#include "gui/models/imports/pilotflyjfuelcardsmodel.h"
#include "gui/models/imports/quikqfuelcardsmodel.h"
#include "gui/models/imports/tcsfuelcardsmodel.h"
#include "gui/models/imports/trailersmodel.h"
#include "gui/models/imports/truckseldmodel.h"
#include "gui/models/imports/trucksmodel.h"
#include "gui/models/imports/vendorsmodel.h"

#include <functional>

namespace {

using Maker = std::function<ImportModel *(const QString &name, QObject *parent)>;

// An empty make is a legal row: model() finds the name and still returns null.
struct Kind
{
    const char *name;
    Maker make;
};

// The provider is captured by value because the maker outlives this call inside the static table.
// The name is ignored: the provider already tells the toll kinds apart.
Maker tolls(TollProvidersModel::Provider provider)
{
    return [provider](const QString &, QObject *parent) { return new ImportTollsModel(provider, parent); };
}

// Model appears in no argument, so it must be written at the call, as in plain<TrucksModel>(). It
// needs a constructor that takes just the parent and must derive from ImportModel.
template<class Model>
Maker plain()
{
    return [](const QString &, QObject *parent) { return new Model(parent); };
}

// One model class for several tables: it remembers the name it was made for.
template<class Model>
Maker named()
{
    return [](const QString &name, QObject *parent) { return new Model(name, parent); };
}

// The kinds in the order the names are tested.
const QList<Kind> &kinds()
{
    // Built once, on the first call, so the returned reference stays valid for later calls. The
    // two document-type rows share one class and differ only in the name passed to it.
    static const QList<Kind> table = {
        {"ktag_tolls", tolls(TollProvidersModel::Ktag)},
        {"ezpass_tolls", tolls(TollProvidersModel::EZPass)},
        {"ipass_tolls", tolls(TollProvidersModel::IPass)},
        {"prepass_tolls", tolls(TollProvidersModel::PrePass)},
        {"express_codes", plain<ExpressCodesModel>()},
        {"efs_fuel_cards", plain<EFSFuelCardsModel>()},
        {"tcs_fuel_cards", plain<TCSFuelCardsModel>()},
        {"quikq_fuel_cards", plain<QuikqFuelCardsModel>()},
        {"loves_fuel_cards", plain<LovesFuelCardsModel>()},
        {"pilot_fly_j_fuel_cards", plain<PilotFlyJFuelCardsModel>()},
        {"motive_fuel_cards", plain<MotiveFuelCardsModel>()},
        {"carriers", plain<CarriersModel>()},
        {"customers", plain<ImportCustomersModel>()},
        {"drivers_eld", plain<DriversEldModel>()},
        {"trucks_eld", plain<TrucksEldModel>()},
        {"drivers", plain<DriversModel>()},
        {"trucks", plain<TrucksModel>()},
        {"trailers", plain<TrailersModel>()},
        {"locations", plain<ImportLocationsModel>()},
        {"vendors", plain<VendorsModel>()},
        {"company-document-types", named<DocumentTypesModel>()},
        {"driver-document-types", named<DocumentTypesModel>()},
    };
    return table;
}

} // namespace

ImportFactory::ImportFactory(QObject *parent)
    : QObject(parent)
{
}

ImportModel *ImportFactory::model(const QString &name, QObject *parent) const
{
    for (const Kind &kind : kinds()) {
        // Comparing whole names keeps "drivers" and "drivers_eld" apart whatever the order of the
        // rows.
        if (name == QLatin1String(kind.name))
            return kind.make ? kind.make(name, parent) : nullptr;
    }
    return nullptr;
}

#include "moc_importfactory.cpp"
