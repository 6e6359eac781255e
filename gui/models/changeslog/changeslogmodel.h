#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDateTime>
#include <QString>

// One entry of the server's change log, read only: when, which table and record,
// who, what action, and the record's states before and after. The states come
// prepared as bodies of double-quoted script strings for the comparison view,
// each field on its own line.
class ChangesLogModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString table READ table WRITE setTable NOTIFY dataChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY dataChanged)
    Q_PROPERTY(QString action READ action WRITE setAction NOTIFY dataChanged)
    Q_PROPERTY(QString userEmail READ userEmail WRITE setUserEmail NOTIFY dataChanged)
    Q_PROPERTY(QString before READ before NOTIFY dataChanged)
    Q_PROPERTY(QString after READ after NOTIFY dataChanged)
    Q_PROPERTY(uint itemID READ itemID WRITE setItemID NOTIFY dataChanged)

public:
    explicit ChangesLogModel(QObject *parent = nullptr);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    QString table() const { return m_table; }
    void setTable(const QString &table);
    QString user() const { return m_user; }
    void setUser(const QString &user);
    QString action() const { return m_action; }
    void setAction(const QString &action);
    QString userEmail() const { return m_userEmail; }
    void setUserEmail(const QString &email);
    QString before() const { return m_before; }
    QString after() const { return m_after; }
    uint itemID() const { return m_itemID; }
    void setItemID(uint id);

    // A state text as the body of a double-quoted script string: each ";" and
    // line feed becomes a line break, then every quote, backslash and control
    // character (and U+2028, U+2029) is escaped, so no text can end the string.
    static QString scriptStringBody(const QString &state);

protected slots:
    void loadExisting() override;

private:
    void readRecord();

    QDateTime m_date;
    QString m_table;
    QString m_user;
    QString m_action;
    QString m_userEmail;
    QString m_before;
    QString m_after;
    uint m_itemID = 0;
};
