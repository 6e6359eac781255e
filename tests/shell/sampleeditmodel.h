#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

class HttpResult;

// A small record editor over the stand-in's "warehouses" collection for the tests
// of the editor window: a name, notes, a count, a flag and a kind, shown by a page
// document of the test tree.
class SampleEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY dataChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY dataChanged)
    // A stored record held here instead of on the server: its load ends within
    // load() itself, as the editor model's own default does.
    Q_PROPERTY(bool heldHere MEMBER m_heldHere)

public:
    SampleEditModel(const QString &viewSource, QObject *parent);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    int count() const { return m_count; }
    void setCount(int count);
    bool active() const { return m_active; }
    void setActive(bool active);
    int kind() const { return m_kind; }
    void setKind(int kind);

protected slots:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void reset();

    QString m_name;
    QString m_notes;
    int m_count = 0;
    bool m_active = false;
    int m_kind = -1;
    bool m_heldHere = false;
};
