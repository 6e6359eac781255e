#pragma once

#include <QObject>
#include <QPixmap>

class QWindow;
struct ITaskbarList3;

// Hands a badge to the Windows shell's taskbar button of one top-level window
// (its parent). Only Windows has that interface: elsewhere, or when the shell
// object cannot be made, setOverlay does nothing.
class WinTaskbarButton : public QObject
{
    Q_OBJECT
public:
    explicit WinTaskbarButton(QWindow *window);
    ~WinTaskbarButton() override;

    // A null pixmap removes the overlay.
    void setOverlay(const QPixmap &pixmap);
    bool hasTaskbar() const { return m_taskbar != nullptr; }

private:
    quintptr m_handle = 0;
    ITaskbarList3 *m_taskbar = nullptr;
};
