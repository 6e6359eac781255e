/*
 * Loads, holds and saves the form fields of one violation that lives under an inspection.
 * loadExisting() builds the nested path from m_inspectionId and the item id, and its callback
 * copies the reply in recordData into the fields. The setters change those fields, and saveItem()
 * sends what body() gathers from them. The inspection id must be set first, because both the read
 * and the save take it as the parent and neither fills it in.
 */
#include "gui/models/safety/inspectionviolationmodel.h"

#include "core/db/foreignkey.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/safety/violationlistmodel.h"

InspectionViolationModel::InspectionViolationModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/InspectionViolationPage.qml"), parent)
{
    m_unitsModel = new ComboBoxListModel(this);
    m_violationModel = new ViolationListModel(this);
    // The label is translated here, once, while the raw code is the row's value: "D" becomes a row
    // reading "Driver" with the value "D". The array order is the row order.
    for (const char *code : {"1", "2", "D"})
        m_unitsModel->addItem(unitText(QLatin1String(code)), QString::fromLatin1(code));
}

QString InspectionViolationModel::unitText(const QString &code)
{
    // Case and spaces matter: "d" or " 1" matches nothing and gives the empty text.
    if (code == u"1")
        return tr("Truck");
    if (code == u"2")
        return tr("Trailer");
    if (code == u"D")
        return tr("Driver");
    return QString();
}

QAbstractListModel *InspectionViolationModel::unitsModel() const { return m_unitsModel; }
QAbstractListModel *InspectionViolationModel::violationModel() const { return m_violationModel; }

void InspectionViolationModel::setUnit(const QString &value) { assignField(m_unit, value); }
void InspectionViolationModel::setViolationCode(const QString &value) { assignField(m_violationCode, value); }
void InspectionViolationModel::setViolationCategory(const QString &value) { assignField(m_violationCategory, value); }
void InspectionViolationModel::setViolationDiscovered(const QString &value) { assignField(m_violationDiscovered, value); }
void InspectionViolationModel::setStateCitationNumber(const QString &value) { assignField(m_stateCitationNumber, value); }
void InspectionViolationModel::setStateCitationResult(const QString &value) { assignField(m_stateCitationResult, value); }
void InspectionViolationModel::setIep(const QString &value) { assignField(m_iep, value); }
// The text goes through DB::ForeignKey and back, so "" and "0" are stored alike as no inspection.
// Nothing else in the class writes this field, so path(), body() and saveItem() can rely on that
// form.
void InspectionViolationModel::setInspectionId(const QString &value) { assignField(m_inspectionId, DB::ForeignKey(value).text()); }
void InspectionViolationModel::setOos(bool value) { assignField(m_oos, value); }
void InspectionViolationModel::setCertify(bool value) { assignField(m_certify, value); }
void InspectionViolationModel::setPostCrash(bool value) { assignField(m_postCrash, value); }

void InspectionViolationModel::clearData()
{
    // Same default as the member's initialiser, so a cleared form starts on Truck instead of an
    // empty unit.
    m_unit = QStringLiteral("1");
    m_violationCode.clear();
    m_violationCategory.clear();
    m_violationDiscovered.clear();
    m_stateCitationNumber.clear();
    m_stateCitationResult.clear();
    m_iep.clear();
    m_oos = false;
    m_certify = false;
    m_postCrash = false;
}

QString InspectionViolationModel::path(const QString &id, const QString &error)
{
    // One text serves both error arguments because it already names both ids as possible causes.
    return childPath(QStringLiteral("inspections"), m_inspectionId, QStringLiteral("violations"), id, error, error);
}

void InspectionViolationModel::loadExisting()
{
    const QString record = path(itemId(), tr("The violation cannot be read: its inspection or record id is not valid."));
    // The reply's inspection is not read: the violation stays with the page's inspection.
    requestRecord({.path = record, .read = [this] {
        // A key missing from the reply gives an invalid QVariant, which turns into an empty text
        // or false, so a partial reply still fills all the fields.
        const auto text = [this](const char *key) { return recordData.value(QLatin1String(key)).toString(); };
        const auto flag = [this](const char *key) { return recordData.value(QLatin1String(key)).toBool(); };
        // A reply without a unit leaves this empty, not at the "1" that clearData() sets.
        m_unit = text("unit");
        m_violationCode = text("violationCode");
        m_violationCategory = text("violationCategory");
        m_violationDiscovered = text("violationDiscovered");
        m_stateCitationNumber = text("stateCitationNumber");
        m_stateCitationResult = text("stateCitationResult");
        m_iep = text("iep");
        m_oos = flag("oos");
        m_certify = flag("certify");
        m_postCrash = flag("postCrash");
    }});
}

QVariantMap InspectionViolationModel::body() const
{
    // The keys match those read in loadExisting(), plus the inspection id, which goes out as a
    // DB::ForeignKey variant rather than plain text. A new form field has to be added in both
    // places.
    return {
        {QStringLiteral("unit"), m_unit},
        {QStringLiteral("violationCode"), m_violationCode},
        {QStringLiteral("oos"), m_oos},
        {QStringLiteral("violationCategory"), m_violationCategory},
        {QStringLiteral("violationDiscovered"), m_violationDiscovered},
        {QStringLiteral("stateCitationNumber"), m_stateCitationNumber},
        {QStringLiteral("stateCitationResult"), m_stateCitationResult},
        {QStringLiteral("certify"), m_certify},
        {QStringLiteral("postCrash"), m_postCrash},
        {QStringLiteral("iep"), m_iep},
        {QStringLiteral("inspectionId"), QVariant::fromValue(DB::ForeignKey(m_inspectionId))},
    };
}

void InspectionViolationModel::saveItem()
{
    const QString error = tr("The violation cannot be saved: its inspection or record id is not valid.");
    sendChildRecord(QStringLiteral("inspections"), m_inspectionId, QStringLiteral("violations"), body(), error, error);
}

#include "moc_inspectionviolationmodel.cpp"
