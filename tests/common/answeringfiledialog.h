#pragma once

#include "gui/quickitems/dialogs/filedialogbackend.h"

#include <QTimer>
#include <QUrl>

// A file dialog that chooses one path as soon as it is shown; tests install it
// with FileDialogBackend::setFactory.
class AnsweringDialog : public FileDialogBackend
{
public:
    explicit AnsweringDialog(const QString &path) : m_path(path) {}

    bool show(const FileDialogOptions &, Qt::WindowFlags, Qt::WindowModality, QWindow *) override
    {
        QTimer::singleShot(0, this, [this] { emit accept(); });
        return true;
    }
    void hide() override {}
    QList<QUrl> selectedFiles() const override { return {QUrl::fromLocalFile(m_path)}; }

private:
    QString m_path;
};
