#include "gui/models/safety/claimcontactmodel.h"

ClaimContactModel::ClaimContactModel(QObject *parent)
    : ContactEditModel(QStringLiteral("qrc:///qml/pages/edit/ClaimContactPage.qml"), QStringLiteral("claims"),
                       QStringLiteral("claimId"), parent)
{
}

void ClaimContactModel::loadNew()
{
    // The claim stays: a new contact is added to the same claim.
    clearPerson();
    emit dataChanged();
    emit loaded(false);
}

#include "moc_claimcontactmodel.cpp"
