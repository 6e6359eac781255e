#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class HttpResult;

// Drives the file viewer over the rows of a files or photos table: fetches the
// file at currentIndex, steps through idList, tells the view which stepping
// buttons to show, and sends an edited file back in place of the stored one.
class FilesViewerController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPhoto MEMBER m_isPhoto)
    Q_PROPERTY(QString path MEMBER m_path)
    Q_PROPERTY(QStringList idList MEMBER m_idList)
    Q_PROPERTY(int currentIndex MEMBER m_currentIndex)
    Q_PROPERTY(bool showButtons READ showButtons NOTIFY updateButtons)
    Q_PROPERTY(bool nextVisible READ showNextButton NOTIFY updateButtons)
    Q_PROPERTY(bool prevVisible READ showPrevButton NOTIFY updateButtons)

public:
    explicit FilesViewerController(QObject *parent = nullptr);

    bool isPhoto() const { return m_isPhoto; }
    void setIsPhoto(bool photo) { m_isPhoto = photo; }
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    QStringList idList() const { return m_idList; }
    void setIdList(const QStringList &ids) { m_idList = ids; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }

    Q_INVOKABLE bool showButtons() const { return m_idList.size() > 1; }
    Q_INVOKABLE bool showNextButton() const { return m_currentIndex != m_idList.size() - 1; }
    Q_INVOKABLE bool showPrevButton() const { return m_currentIndex >= 1; }

    // Fetches the file (or photo) at currentIndex; a reply that comes when another
    // id is current is dropped.
    Q_INVOKABLE void viewFile();
    Q_INVOKABLE void viewFile(const QByteArray &fileData, const QString &fileName);
    Q_INVOKABLE void moveNext();
    Q_INVOKABLE void movePrev();
    // Replaces the stored file that was delivered last (the one on screen, even
    // when a step has moved currentIndex on meanwhile), uploaded as "g_.<fileName>";
    // bytes handed to viewFile without a current id are stored at path itself.
    Q_INVOKABLE void updateFile(const QByteArray &fileData, const QString &fileName);

signals:
    void error(QString errorText);
    void showFile(QString fileName, QByteArray fileData);
    void updateButtons();
    void updated(int index);

private:
    // The id at currentIndex, or empty when the index is outside the list.
    QString currentId() const;
    void processFile(quint64 serial, const QString &id, const HttpResult &result);

    bool m_isPhoto = false;
    QString m_path;
    QStringList m_idList;
    int m_currentIndex = 0;
    quint64 m_viewSerial = 0;
    // Where the file delivered last came from; empty before one has been.
    QString m_shownPath;
    QString m_shownId;
    // The file on screen came as bytes without an id: m_shownPath is its own address.
    bool m_shownAtPath = false;
};
