#pragma once

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

// The reassignments the service proposes before a truck with a new driver,
// co-driver or trailer is saved: one row per group, each with the check boxes
// the user confirms or declines, and the fuel cards and transponders a group
// concerns in its additional data.
class ReassignmentModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum ReassignmentType {
        Driver = 0,
        CoDriver = 1,
        Trailer = 2,
        FuelCard = 3,
        Transponder = 4,
    };
    Q_ENUM(ReassignmentType)

    enum Role {
        TitleRole = Qt::UserRole + 1,
        DescriptionRole,
        CheckmarksRole,
    };
    Q_ENUM(Role)

    explicit ReassignmentModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Stores the user's choice; out of range or unchanged emits nothing.
    Q_INVOKABLE void setChecked(int groupIndex, int checkmarkIndex, bool checked);

    // The groups of a reply, every check box checked; groups without any are dropped.
    void setGroups(const QJsonArray &groups);
    // Empties the model; an empty model stays untouched.
    void clear();
    // The distinct types of the checked check boxes, in the order first met.
    QVariantList checkedTypes() const;
    // When the first check box of the type is checked: the (name, id text) pairs of
    // the "fuelCards" (FuelCard) or "transponders" (any other type) of every group.
    QList<QPair<QString, QString>> checkedItems(int type) const;
    bool hasType(int type) const;
    // The choice of the first check box of the type; false when there is none.
    bool isTypeChecked(int type) const;

private:
    struct Checkmark
    {
        QString title;
        int reassignment = -1;
        bool checked = true;
    };
    struct Group
    {
        QString title;
        QString description;
        QList<Checkmark> checkmarks;
        QJsonObject additional;
    };

    const Checkmark *firstOfType(int type) const;

    QList<Group> m_groups;
};
