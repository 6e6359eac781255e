/*
 * Declares an edit model that exposes one violation to QML as properties, with two list models
 * beside it for the pickers. The writable properties share one notify signal, dataChanged, so a
 * single emission makes bindings re-read them all. The protected overrides supply the clearing,
 * loading and saving steps of EditModel, while the getters just return the cached members.
 */
#pragma once

#include "gui/models/edit/editmodel.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariantMap>

// Forward declarations suffice for the pointers kept here, but the two getters convert them to
// QAbstractListModel, which needs the full types, so those are defined in the .cpp.
class ComboBoxListModel;
class ViolationListModel;

// One violation found at a roadside inspection: the unit it concerns, the code,
// category and what was discovered, the state citation, the IEP and three flags.
// Lives under its inspection at "inspections/<inspectionId>/violations/<id>"; the
// inspection page sets inspectionId before every load.
class InspectionViolationModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *unitsModel READ unitsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *violationModel READ violationModel CONSTANT)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY dataChanged)
    Q_PROPERTY(QString violationCode READ violationCode WRITE setViolationCode NOTIFY dataChanged)
    Q_PROPERTY(QString violationCategory READ violationCategory WRITE setViolationCategory NOTIFY dataChanged)
    Q_PROPERTY(QString violationDiscovered READ violationDiscovered WRITE setViolationDiscovered NOTIFY dataChanged)
    Q_PROPERTY(QString stateCitationNumber READ stateCitationNumber WRITE setStateCitationNumber NOTIFY dataChanged)
    Q_PROPERTY(QString stateCitationResult READ stateCitationResult WRITE setStateCitationResult NOTIFY dataChanged)
    Q_PROPERTY(QString iep READ iep WRITE setIep NOTIFY dataChanged)
    Q_PROPERTY(QString inspectionId READ inspectionId WRITE setInspectionId NOTIFY dataChanged)
    Q_PROPERTY(bool oos READ oos WRITE setOos NOTIFY dataChanged)
    Q_PROPERTY(bool certify READ certify WRITE setCertify NOTIFY dataChanged)
    Q_PROPERTY(bool postCrash READ postCrash WRITE setPostCrash NOTIFY dataChanged)

public:
    explicit InspectionViolationModel(QObject *parent = nullptr);

    // "Truck" for "1", "Trailer" for "2", "Driver" for "D" (exactly); empty otherwise.
    static QString unitText(const QString &code);

    // Handed out as the base type; the model keeps ownership through the QObject parent, so
    // callers must not delete the list.
    QAbstractListModel *unitsModel() const;
    QAbstractListModel *violationModel() const;

    // Holds the code, such as "2", not its label; unitText() turns it into "Trailer" for display.
    QString unit() const { return m_unit; }
    void setUnit(const QString &value);
    QString violationCode() const { return m_violationCode; }
    void setViolationCode(const QString &value);
    QString violationCategory() const { return m_violationCategory; }
    void setViolationCategory(const QString &value);
    QString violationDiscovered() const { return m_violationDiscovered; }
    void setViolationDiscovered(const QString &value);
    QString stateCitationNumber() const { return m_stateCitationNumber; }
    void setStateCitationNumber(const QString &value);
    QString stateCitationResult() const { return m_stateCitationResult; }
    void setStateCitationResult(const QString &value);
    QString iep() const { return m_iep; }
    void setIep(const QString &value);
    // "" and texts reading as 0 leave no inspection.
    QString inspectionId() const { return m_inspectionId; }
    void setInspectionId(const QString &value);
    bool oos() const { return m_oos; }
    void setOos(bool value);
    bool certify() const { return m_certify; }
    void setCertify(bool value);
    bool postCrash() const { return m_postCrash; }
    void setPostCrash(bool value);

    // The save body.
    QVariantMap body() const;

protected:
    // Empties everything but the inspection, without signals.
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // Builds the record's path from the current inspection id; error is the message for an
    // unusable inspection or record id.
    QString path(const QString &id, const QString &error);

    ComboBoxListModel *m_unitsModel = nullptr;
    ViolationListModel *m_violationModel = nullptr;

    // Starts at the value clearData() restores, so a fresh model and a cleared one agree.
    QString m_unit = QStringLiteral("1");
    QString m_violationCode;
    QString m_violationCategory;
    QString m_violationDiscovered;
    QString m_stateCitationNumber;
    QString m_stateCitationResult;
    QString m_iep;
    // Survives clearData(), unlike the other fields, so opening another violation stays within the
    // same inspection.
    QString m_inspectionId;
    bool m_oos = false;
    bool m_certify = false;
    bool m_postCrash = false;
};
