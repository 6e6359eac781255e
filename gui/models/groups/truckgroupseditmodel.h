#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/highlights/highlightsetsmodel.h"

#include <QString>

// The editor of one truck group, at "truck-groups[/<id>]": a named colour with the
// highlighting and notification preset its trucks follow.
class TruckGroupsEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY dataChanged)
    Q_PROPERTY(QString highlightSetId READ highlightSetId WRITE setHighlightSetId NOTIFY dataChanged)
    Q_PROPERTY(HighlightSetsModel *highlightSetsModel READ highlightSetsModel CONSTANT)

public:
    explicit TruckGroupsEditModel(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &value) { assignField(m_name, value); }
    // A colour as text, empty for none.
    QString color() const { return m_color; }
    void setColor(const QString &value) { assignField(m_color, value); }
    // The preset's id; empty (also for "0") while the group follows the default rules.
    QString highlightSetId() const { return m_highlightSetId.text(); }
    void setHighlightSetId(const QString &id) { assignIdField(m_highlightSetId, id); }
    // "Default" (empty value), then the company's presets; asked for once, at construction.
    HighlightSetsModel *highlightSetsModel() const { return m_highlightSetsModel; }

protected slots:
    void loadExisting() override;
    void saveItem() override;

private:
    QString m_name;
    QString m_color;
    DB::ForeignKey m_highlightSetId;
    HighlightSetsModel *m_highlightSetsModel = nullptr;
};
