#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QDate>


// One comment of a record (driver, carrier, truck ...): its text and, where the
// entity shows them, a score, an action date and the pop-up alert flag. Lives at
// "<foreignTable>/<foreignKey>/comments[/<id>]"; only the shown extras are sent.
class CommentModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *scoresModel READ scoresModel CONSTANT)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY dataChanged)
    Q_PROPERTY(uint score READ score WRITE setScore NOTIFY dataChanged)
    Q_PROPERTY(QDate actionDate READ actionDate WRITE setActionDate NOTIFY dataChanged)
    Q_PROPERTY(bool popupAlert READ popupAlert WRITE setPopupAlert NOTIFY dataChanged)
    Q_PROPERTY(QString foreignKey READ foreignKey WRITE setForeignKey NOTIFY dataChanged)
    Q_PROPERTY(bool scoreVisible READ scoreVisible WRITE setScoreVisible NOTIFY dataChanged)
    Q_PROPERTY(bool actionDateVisible READ actionDateVisible WRITE setActionDateVisible NOTIFY dataChanged)
    Q_PROPERTY(bool popupAlertVisible READ popupAlertVisible WRITE setPopupAlertVisible NOTIFY dataChanged)

public:
    // foreignTable: the collection of the commented records ("drivers").
    explicit CommentModel(const QString &foreignTable, QObject *parent = nullptr);

    ComboBoxListModel *scoresModel() const { return m_scoresModel; }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment);
    uint score() const { return m_score; }
    void setScore(uint score);
    QDate actionDate() const { return m_actionDate; }
    void setActionDate(const QDate &date);
    bool popupAlert() const { return m_popupAlert; }
    void setPopupAlert(bool alert);
    QString foreignTable() const { return m_foreignTable; }
    QString foreignKey() const { return m_foreignKey.text(); }
    // "0" and "" leave no record; dataChanged whenever the text differs.
    void setForeignKey(const QString &key);
    bool scoreVisible() const { return m_scoreVisible; }
    void setScoreVisible(bool visible);
    bool actionDateVisible() const { return m_actionDateVisible; }
    void setActionDateVisible(bool visible);
    bool popupAlertVisible() const { return m_popupAlertVisible; }
    void setPopupAlertVisible(bool visible);

    Q_INVOKABLE void setReadOnly(bool readOnly = true) { EditModel::setReadOnly(readOnly); }

    // The comment's server path; empty when an id cannot name a record.
    QString path() const;
    // The save body: "comments" and each shown extra.
    QVariantMap body() const;

protected:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void resetMembers();
    void readRecord();

    ComboBoxListModel *m_scoresModel = nullptr;
    QString m_comment;
    uint m_score = 0;
    QDate m_actionDate;
    bool m_popupAlert = false;
    QString m_foreignTable;
    DB::ForeignKey m_foreignKey;
    bool m_scoreVisible = false;
    bool m_actionDateVisible = false;
    bool m_popupAlertVisible = false;
};
