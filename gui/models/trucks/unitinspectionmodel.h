#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QString>

// One completed inspection of a truck or a trailer: its type, date and time,
// comments, one reading (a truck's odometer, a reefer trailer's service hours)
// and an optional scanned report that travels with the record in one multipart
// request. The truck and trailer editors differ in their unit's collection, the
// keys of the unit and the reading, and their list of types; each names its
// unit id, reading and type properties itself.
class UnitInspectionModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY dataChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)

public:
    ComboBoxListModel *typesModel() const { return m_typesModel; }
    // The stored name of a loaded record's file, or the local path of a chosen one.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    QString comment() const { return m_comment; }
    void setComment(const QString &comment);
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    QString unitId() const { return m_unitId.text(); }
    void setUnitId(const QString &id);
    int reading() const { return m_reading; }
    void setReading(int reading);
    int type() const { return m_type; }
    void setType(int type);
    // Whether the next save uploads the file named by fileName.
    bool fileChanged() const { return m_fileChanged; }

signals:
    void fileNameChanged(QString fileName);

public slots:
    // Refuses a chosen file over 25 MiB; checks nothing else.
    void validate() override;

protected:
    // types: the unit's Type enumeration, whose names the server stores.
    UnitInspectionModel(const QString &viewSource, const QString &collection, const QString &unitKey,
                        const QString &readingKey, const QMetaEnum &types, QObject *parent);

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    QString path(const QString &id);
    void takeFileName(const QString &fileName);

    ComboBoxListModel *m_typesModel;
    const QString m_collection;
    const QString m_unitKey;
    const QString m_readingKey;
    const QMetaEnum m_types;
    QString m_fileName;
    QString m_loadedFileName;
    bool m_fileChanged = false;
    QString m_comment;
    QDateTime m_date;
    DB::ForeignKey m_unitId;
    int m_reading = 0;
    int m_type = 0;
};
