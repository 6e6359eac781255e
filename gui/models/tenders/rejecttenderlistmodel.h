#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The tenders waiting to be rejected, each with the reject reason the user picks
// for it in the reject dialog. Its owner queues the tenders, the dialog sets the
// reasons, and the sender takes them from the front one by one; a canceled
// dialog clears the queue.
class RejectTenderListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { IdRole = Qt::UserRole + 1, LoadNumberRole, ReasonRole };

    explicit RejectTenderListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setReason(uint index, const QString &value);
    Q_INVOKABLE void append(uint id, const QString &loadNumber, const QString &reasonCode);
    Q_INVOKABLE void append(uint id, const QString &loadNumber);
    Q_INVOKABLE void clear();
    // Removes the front entry and answers its tender id and reason code;
    // an empty queue answers id 0 and an empty code.
    QPair<uint, QString> takeFirst();
    // Removes the first entry of that tender and answers its reason code; nothing
    // when the tender has no entry.
    std::optional<QString> take(uint id);

private:
    struct Entry
    {
        uint id = 0;
        QString loadNumber;
        QString reasonCode;
    };
    QList<Entry> m_entries;
};
