#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of the progress dialog of a tender batch: one per tender with its
// load number, how far its request got and the errors or warnings of its reply.
class ProcessingTendersDialogModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum ProcessingTenderStatus { None = 0, Processing, Finished, FinishedWithErrors, FinishedWithWarnings, Canceled };
    Q_ENUM(ProcessingTenderStatus)

    enum Roles { IdRole = Qt::UserRole + 1, LoadNumberRole, StatusRole, ErrorsRole, WarningsRole };

    explicit ProcessingTendersDialogModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Stores a status, errors or warnings; false (and no signal) when the value is the stored one.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void append(uint id, const QString &loadNumber);
    void clear();
    // The first row of the tender; -1 when it has none.
    int rowOf(uint id) const;
    void setStatus(uint id, int status);
    void setErrors(uint id, const QStringList &errors);
    void setWarnings(uint id, const QStringList &warnings);
    // Every row still waiting becomes Canceled.
    void cancelRemaining();

private:
    struct ProcessingTender
    {
        QStringList errors;
        QStringList warnings;
        QString loadNumber;
        uint id = 0;
        int status = None;
    };
    QList<ProcessingTender> m_rows;
};
