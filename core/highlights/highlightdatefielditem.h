#pragma once

#include <QDate>
#include <QObject>
#include <QString>

// A date of a truck, trailer or driver editor that the company's highlight rules tint
// red when due and orange when soon due. The editor owns it and exposes it as a
// property; the page's date field binds to date and paints color over the field.
class HighlightDateFieldItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
public:
    // kind: a HighligtsManager::HighlightKind. dueDateMode: true when the date is when
    // something expires; false when it is when something last happened and falls due
    // the rule's number of days later.
    HighlightDateFieldItem(int kind, bool dueDateMode, QObject *parent = nullptr);

    // Models assign loaded dates this way.
    HighlightDateFieldItem &operator=(const QDate &date);

    QDate date() const { return m_date; }
    void setDate(const QDate &date);

    QString color() const { return m_color; }
    void setColor(const QString &color);

    Q_INVOKABLE void setHighlightEnabled(bool enabled);

signals:
    void dateChanged();
    void colorChanged();

private:
    QString ruleColorFor(const QDate &date) const;

    QDate m_date;
    QString m_color;
    QString m_ruleColor;
    int m_kind;
    bool m_dueDateMode;
    bool m_highlightEnabled = true;
};
