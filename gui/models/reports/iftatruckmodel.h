#pragma once

#include "gui/models/tables/tablemodel.h"

#include <QMap>
#include <QString>
#include <QVariantList>

#include <utility>

// One state's figures of a truck as the server computed them.
struct IFTAStateFigures
{
    double distanceDriven = 0.0;
    double taxableGallons = 0.0;
    double boughtGallons = 0.0;
    double netTaxableGallons = 0.0;
    double taxRate = 0.0;
    double taxSurchargeRate = 0.0;
    double tax = 0.0;
};

// A truck's miles per gallon: miles over bought gallons; without bought fuel the
// server's figure, 5.5 when that is below 1.0.
double calcMpg(double truckMpg, double fuelQuantity, double distance);

// The fuel-tax table of one truck: a row per state with the server's figures,
// only the chosen states shown, and the sums of the shown rows. The report also
// uses one (truck "-1") as its fleet table by state.
class IFTATruckModel : public TableModel
{
    Q_OBJECT

public:
    IFTATruckModel(const QString &truckId, const QString &unitNumber, QObject *parent = nullptr);
    ~IFTATruckModel() override;

    QString truckId() const { return m_truckId; }
    QString unitNumber() const { return m_unitNumber; }
    double milesTotal() const { return m_milesTotal; }
    double taxableGallonsTotal() const { return m_taxableGallonsTotal; }
    double taxPaidGallonsTotal() const { return m_taxPaidGallonsTotal; }
    double taxTotal() const { return m_taxTotal; }
    double mpg() const { return m_mpg; }

    // The shown states with their figures, in ascending order of the state.
    const QList<std::pair<QString, IFTAStateFigures>> &shownFigures() const { return m_shown; }

    void setMpg(double value);
    // Replaces the kept figures (a later entry of a state wins) and empties the table.
    void setTruckReport(const QVariantList &rows);
    // Shows the kept states listed in states (all of them for an empty list), in
    // ascending order, sums them and emits finished().
    void applyStates(const QVariantList &states);

signals:
    void finished();

private:
    void resetSums();

    QString m_truckId;
    QString m_unitNumber;
    double m_milesTotal = 0.0;
    double m_taxableGallonsTotal = 0.0;
    double m_taxPaidGallonsTotal = 0.0;
    double m_taxTotal = 0.0;
    double m_mpg = 5.5;
    bool m_cleared = true;
    QMap<QString, IFTAStateFigures> m_stateFigures;
    QList<std::pair<QString, IFTAStateFigures>> m_shown;
};
