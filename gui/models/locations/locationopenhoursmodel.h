#pragma once

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantList>

// The weekly opening hours of a location: always seven days, Sunday first, each
// open or not with its opening and closing time ("HH:mm"). The open-hours card
// edits it through the invokables; loading and clearing replace every day at
// once. Every change ends with `valid` and the message naming the first bad day.
class LocationOpenHoursModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(int firstSelectedRow READ firstSelectedRow NOTIFY selectedCountChanged)

public:
    enum Role {
        WeekDayRole = Qt::UserRole + 1,
        NameRole,
        ShortNameRole,
        SelectedRole,
        OpenTimeRole,
        CloseTimeRole,
        RowValidRole,
    };
    Q_ENUM(Role)

    explicit LocationOpenHoursModel(QObject *parent = nullptr);

    bool valid() const { return m_valid; }
    int selectedCount() const;
    // -1 when no day is open.
    int firstSelectedRow() const;
    QString validationMessage() const { return m_validationMessage; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens or closes a day; its times stay, so reopening it brings them back.
    Q_INVOKABLE void toggleDay(int row);
    // Stores the text unchecked; a malformed time makes the day invalid.
    Q_INVOKABLE void setOpenTime(int row, const QString &value);
    Q_INVOKABLE void setCloseTime(int row, const QString &value);
    // Gives every other open day the times of the open day at sourceRow.
    Q_INVOKABLE void copyToAll(int sourceRow);

    // Replaces the days with the record's form: [{"weekDay", "openTime", "closeTime"}]
    // for the open days, the day named exactly (letter case included), times cut to
    // "HH:mm"; unknown days are skipped, a later element for a day wins.
    void loadFromJson(const QJsonArray &days);
    // The open days in that form, in week order, empty times included.
    QVariantList toVariantList() const;
    // Every day closed, without times.
    void clear();

signals:
    void validChanged();
    void selectedCountChanged();
    // The user edited the hours (never sent by loading or clearing).
    void changed();

private:
    struct Day
    {
        QString weekDay;
        QString name;
        QString shortName;
        bool selected = false;
        QString openTime;
        QString closeTime;
    };

    static bool isRowValid(const Day &day);
    bool inRange(int row) const { return row >= 0 && row < m_days.size(); }
    void setTime(int row, const QString &value, QString Day::*time, int role);
    void resetDays();
    void updateValidity();

    QList<Day> m_days;
    bool m_valid = true;
    QString m_validationMessage;
};
