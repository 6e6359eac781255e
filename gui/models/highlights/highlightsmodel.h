#pragma once

#include "core/db/foreignkey.h"
#include "core/highlights/highlightrule.h"
#include "core/highlights/highligtsmanager.h"

#include <QAbstractListModel>
#include <QProperty>
#include <QRegularExpression>

class HighlightSetsModel;
class HttpResult;
class MultiComboBoxModel;

// One row of the highlight rule editor: a rule kind with its rule as edited, as last
// loaded or saved, and the preset's own values kept while its override is off.
struct HighlightRow
{
    MultiComboBoxModel *userTypes = nullptr;
    QString title;
    QString group;
    QRegularExpression valuePattern;
    HighligtsManager::HighlightKind kind = HighligtsManager::TrailerServiceDueYears;
    HighlightRule current;
    HighlightRule saved;
    HighlightRule overrideStash;
    // Bit 0: early warning, 1: critical warning, 2: fail colour, 3: notification editable.
    int editableBits = 0;
    // SqlTableColumn::Type of the thresholds: None or Money.
    int fieldType = 0;
    bool overrideEnabled = false;
    bool savedOverride = false;

    bool hasChanges() const { return !(current == saved) || overrideEnabled != savedOverride; }
};

// The highlighting tab of the company preferences: thirty fixed rows, one per rule
// kind, with the rules of the selected preset (the company rules for "Default").
// Tracks what differs from the last load or save, saves it in one bulk request, and
// creates and deletes presets. Unsaved changes lock the preset choice.
class HighlightsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *highlightSetsModel READ highlightSetsModel CONSTANT)
    Q_PROPERTY(QString highlightSetId READ highlightSetId WRITE setHighlightSetId NOTIFY highlightSetIdChanged)
    Q_PROPERTY(bool defaultPreset READ defaultPreset NOTIFY highlightSetIdChanged)
    Q_PROPERTY(bool loadingHighlights READ loadingHighlights WRITE setLoadingHighlights NOTIFY
                   loadingHighlightsChanged BINDABLE bindableLoadingHighlights)
public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        ActiveRole,
        NotificationEnabledRole,
        ValueRole,
        EarlyValueRole,
        ColorRole,
        EarlyColorRole,
        FailColorRole,
        GroupRole,
        EarlyEditableRole,
        CriticalEditableRole,
        FailEditableRole,
        NotificationEditableRole,
        RegExpRole,
        FieldTypeRole,
        OverrideEnabledRole,
    };
    Q_ENUM(Roles)

    explicit HighlightsModel(QObject *parent = nullptr);
    ~HighlightsModel() override;

    QAbstractListModel *highlightSetsModel() const;
    QString highlightSetId() const { return m_highlightSetId.text(); }
    void setHighlightSetId(const QString &id);
    bool defaultPreset() const { return !m_highlightSetId.isValid(); }
    bool loadingHighlights() const { return m_loadingHighlights; }
    void setLoadingHighlights(bool loading) { m_loadingHighlights = loading; }
    QBindable<bool> bindableLoadingHighlights() { return &m_loadingHighlights; }
    QString lastError() const { return m_lastError; }

    Q_INVOKABLE void setActive(int idx, bool active);
    Q_INVOKABLE void setNotificationEnabled(int idx, bool enabled);
    Q_INVOKABLE void setColor(int idx, const QString &color);
    Q_INVOKABLE void setEarlyColor(int idx, const QString &color);
    Q_INVOKABLE void setFailColor(int idx, const QString &color);
    Q_INVOKABLE void setValue(int idx, const QString &value);
    Q_INVOKABLE void setEarlyValue(int idx, const QString &value);
    Q_INVOKABLE void setNotificationUserTypes(int idx);
    Q_INVOKABLE void setOverride(int idx, bool enabled);
    Q_INVOKABLE void setGroupOverride(const QString &group, bool enabled);
    Q_INVOKABLE void createPreset(const QString &name);
    Q_INVOKABLE void deletePreset();
    Q_INVOKABLE Qt::CheckState groupCheckBoxState(const QString &group) const;
    Q_INVOKABLE void groupCheckBoxChecked(const QString &group, Qt::CheckState currentState);
    Q_INVOKABLE QObject *getUserTypesModel(int index) const;

    // Loads the rules of the current preset; false (and nothing done) while rows
    // have unsaved changes. Fills the rows on the first call.
    bool reload();
    // Saves the changed rows (with a preset: every overriding row); answers with saved().
    void save();
    bool hasChanges() const;
    // The rule objects save() sends.
    QVariantList changedRules() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void saved(bool saved);
    void error(QString error);
    void saveEnabled(bool enabled);
    void highlightSetIdChanged();
    void loadingHighlightsChanged();

private:
    void fillRows();
    void updateSaveEnabled();
    // Switches to id unless rows have changes (then refuses with an error).
    void switchPreset(const DB::ForeignKey &id);
    void loadHighlights(const DB::ForeignKey &previousId);
    void processLoad(const HttpResult &result, const DB::ForeignKey &requestedId, const DB::ForeignKey &previousId);
    void processSave(const HttpResult &result);
    void commitSaved();
    void applyPendingPreset();
    void presetsFailed(const QString &text);
    // The company rule of a kind, named by the kind whatever the manager holds.
    static HighlightRule companyRule(HighligtsManager::HighlightKind kind);
    void syncUserTypes(HighlightRow &row);
    QString userTypesText(const HighlightRow &row) const;
    void changeOverride(HighlightRow &row, bool enabled);
    bool validRow(int idx) const { return idx >= 0 && idx < m_rows.size(); }
    QString presetPath() const;

    QList<HighlightRow> m_rows;
    HighlightSetsModel *m_highlightSets = nullptr;
    DB::ForeignKey m_highlightSetId;
    DB::ForeignKey m_pendingPresetId;
    QString m_lastError;
    Q_OBJECT_BINDABLE_PROPERTY(HighlightsModel, bool, m_loadingHighlights, &HighlightsModel::loadingHighlightsChanged)
    bool m_saveEnabled = false;
};
