#pragma once

#include "gui/models/edit/contacteditmodel.h"

// One contact person of a claim (an adjuster, the claimant's representative), at
// "claims/<claimId>/contacts[/<id>]". The claim page sets the claim id before
// every load.
class ClaimContactModel : public ContactEditModel
{
    Q_OBJECT
    Q_PROPERTY(QString claimId READ claimId WRITE setClaimId NOTIFY dataChanged)

public:
    explicit ClaimContactModel(QObject *parent = nullptr);

    QString claimId() const { return ownerId(); }
    // Compared as text, stored by the record id rules ("0" as empty).
    void setClaimId(const QString &id) { setOwnerId(id); }

protected:
    void loadNew() override;
};
