#pragma once

#include "gui/quickitems/dialogs/filedialogbackend.h"

#include <memory>

class QFileDialog;

// File dialogs through QFileDialog: the desktop's own dialog when the platform
// offers one (a portal), Qt's widget dialog otherwise.
class WidgetFileDialogBackend : public FileDialogBackend
{
    Q_OBJECT
public:
    explicit WidgetFileDialogBackend(QObject *parent = nullptr);
    ~WidgetFileDialogBackend() override;

    bool show(const FileDialogOptions &options, Qt::WindowFlags flags, Qt::WindowModality modality,
              QWindow *parent) override;
    void hide() override;
    QList<QUrl> selectedFiles() const override;

private:
    std::unique_ptr<QFileDialog> m_dialog;
};
