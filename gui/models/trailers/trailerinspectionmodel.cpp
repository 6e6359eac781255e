/*
 * Fills the type list of the trailer inspection editor and turns types into shown text. The
 * constructor gives the shared base the page, the collection and field names and the enum's meta
 * data, then adds five types. The sixth joins only through setTrailerType.
 */
#include "gui/models/trailers/trailerinspectionmodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QCoreApplication>

TrailerInspectionModel::TrailerInspectionModel(QObject *parent)
    : UnitInspectionModel(QStringLiteral("qrc:///qml/pages/edit/TrailerInspectionPage.qml"), QStringLiteral("trailers"),
                          QStringLiteral("trailerId"), QStringLiteral("serviceHours"), QMetaEnum::fromType<Type>(),
                          parent)
{
    // RUPMS is left out here. Once appended it stands behind OnTheRoad, so row 4 holds value 5 and
    // row 5 holds value 4: a row number is no type value.
    for (const Type type : {None, AI, PMI, QI, OnTheRoad})
        typesModel()->addItem(inspectionTypeText(type), int(type));
}

void TrailerInspectionModel::setTrailerType(const QString &type)
{
    // The list refuses a row it already holds.
    if (type == QLatin1String("R"))
        typesModel()->addItem(inspectionTypeText(RUPMS), int(RUPMS));
}

QString inspectionTypeText(TrailerInspectionModel::Type type)
{
    switch (type) {
    case TrailerInspectionModel::None: return QStringLiteral(" ");
    case TrailerInspectionModel::AI: return QCoreApplication::translate("TrailerInspectionModel", "Annual Inspection");
    case TrailerInspectionModel::PMI:
        return QCoreApplication::translate("TrailerInspectionModel", "Planned Maintenance Inspection");
    case TrailerInspectionModel::QI: return QCoreApplication::translate("TrailerInspectionModel", "Quarterly Inspection");
    case TrailerInspectionModel::RUPMS:
        return QCoreApplication::translate("TrailerInspectionModel", "Reefer Unit PM Service");
    case TrailerInspectionModel::OnTheRoad:
        return QCoreApplication::translate("TrailerInspectionModel", "On the Road Inspection");
    }
    // Reached only by a number cast to Type that matches no enumerator, such as 9.
    return {};
}

#include "moc_trailerinspectionmodel.cpp"
