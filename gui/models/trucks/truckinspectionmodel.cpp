/*
 * Sets up the shared inspection editor for trucks, with "odometer" as the reading and the Type
 * enumeration as the source of the stored names. It also fills the type picker, using the same
 * texts that inspectionTypeText gives to other callers.
 */
#include "gui/models/trucks/truckinspectionmodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QCoreApplication>

TruckInspectionModel::TruckInspectionModel(QObject *parent)
    : UnitInspectionModel(QStringLiteral("qrc:///qml/pages/edit/TruckInspectionPage.qml"), QStringLiteral("trucks"),
                          QStringLiteral("truckId"), QStringLiteral("odometer"), QMetaEnum::fromType<Type>(), parent)
{
    for (const Type type : {None, AI, PMI, QI, TreadWear, OnTheRoad})
        typesModel()->addItem(inspectionTypeText(type), int(type));
}

QString inspectionTypeText(TruckInspectionModel::Type type)
{
    switch (type) {
    case TruckInspectionModel::None: return QStringLiteral(" ");
    // A free function has no tr() of its own, so the context is spelled out in each call.
    case TruckInspectionModel::AI: return QCoreApplication::translate("TruckInspectionModel", "Annual Inspection");
    case TruckInspectionModel::PMI:
        return QCoreApplication::translate("TruckInspectionModel", "Planned Maintenance Inspection");
    case TruckInspectionModel::QI: return QCoreApplication::translate("TruckInspectionModel", "Quarterly Inspection");
    case TruckInspectionModel::TreadWear:
        return QCoreApplication::translate("TruckInspectionModel", "Tread Wear Inspection");
    case TruckInspectionModel::OnTheRoad:
        return QCoreApplication::translate("TruckInspectionModel", "On the Road Inspection");
    }
    // Reached only by a number outside the enumeration. Leaving out a default case lets compilers
    // warn about an enumerator without a text.
    return {};
}

#include "moc_truckinspectionmodel.cpp"
