#pragma once

#include <QHash>
#include <QList>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QObject;
class QQmlComponent;
class QQmlEngine;

// The record editors' own required-field check run over stored records, as the
// editor window runs it before a save: the window (EditViewPage.qml) of an editor
// name makes the editor's model and page, loads a record through the model from
// the server and checks the page's controls (EditViewPage's
// highlightMandatoryFields, which walks every tab of a multi-page editor); what
// failed is read from the controls it highlighted. One window per editor is made
// once per sign-in and loads record after record, as a window made ahead does.
//
// The client talks to a running server the caller names; it signs in as the
// sign-in page does (LoginModel), so the editors read the rights, field settings
// and configuration the user's sign-in brings.
class EditorRequiredFields
{
public:
    // What a record's opener hands its editor before the load: model properties
    // ("orderId" of a stop, "foreignKey" of a comment), set when the model has them.
    struct Opening
    {
        QString id;
        QVariantMap properties;
    };
    // A control the check failed: "<objectName> (<property>)", and the text it
    // shows (empty when it is empty; else a value it does not take).
    struct Failure
    {
        QString control;
        QString shown;
    };
    // One record checked: the controls that failed, and the error the load ended
    // with, if any (then nothing was checked).
    struct Outcome
    {
        QList<Failure> failed;
        QString loadError;
    };

    EditorRequiredFields();
    ~EditorRequiredFields();
    EditorRequiredFields(const EditorRequiredFields &) = delete;
    EditorRequiredFields &operator=(const EditorRequiredFields &) = delete;

    // Points the client at the server ("http://127.0.0.1:<port>") and signs in to the
    // tenant; the windows of an earlier sign-in are closed. False with the reason in
    // errorString() when the sign-in failed.
    bool signIn(const QString &host, const QString &email, const QString &password, const QString &tenant);
    QString tenant() const { return m_tenant; }
    QString errorString() const { return m_error; }

    // Whether the catalogue builds an editor of that name and its window shows a page.
    bool opens(const QString &editor);
    // Loads the record into the editor's window and runs its required-field check.
    Outcome check(const QString &editor, const Opening &opening);

private:
    QObject *window(const QString &editor);
    void closeWindows();

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_frame;
    QHash<QString, QObject *> m_windows;
    QString m_tenant;
    QString m_error;
};
