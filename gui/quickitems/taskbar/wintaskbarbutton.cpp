/*
 * Holds the shell's ITaskbarList3 object for one window from constructor to destructor and turns
 * each pixmap into an icon for it; a null m_taskbar means there is nothing to call or release.
 */
#include "gui/quickitems/taskbar/wintaskbarbutton.h"

#include <QWindow>

#ifdef Q_OS_WIN
#include <QImage>
#include <shobjidl.h>
#include <windows.h>
#endif

WinTaskbarButton::WinTaskbarButton(QWindow *window)
    : QObject(window)
    , m_handle(window ? quintptr(window->winId()) : 0)
{
#ifdef Q_OS_WIN
    CoInitialize(nullptr);
    HRESULT result = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                      reinterpret_cast<void **>(&m_taskbar));
    if (SUCCEEDED(result) && m_taskbar)
        result = m_taskbar->HrInit();
    // A failed start is undone here in full, since the destructor only cleans up for a non-null
    // m_taskbar.
    if (FAILED(result) || !m_taskbar) {
        if (m_taskbar)
            m_taskbar->Release();
        m_taskbar = nullptr;
        CoUninitialize();
    }
#endif
}

WinTaskbarButton::~WinTaskbarButton()
{
#ifdef Q_OS_WIN
    if (m_taskbar) {
        // The interface has to be released while COM is still initialised.
        m_taskbar->Release();
        m_taskbar = nullptr;
        CoUninitialize();
    }
#endif
}

void WinTaskbarButton::setOverlay(const QPixmap &pixmap)
{
    if (!m_taskbar)
        return;
#ifdef Q_OS_WIN
    const HWND window = reinterpret_cast<HWND>(m_handle);
    if (pixmap.isNull()) {
        m_taskbar->SetOverlayIcon(window, nullptr, nullptr);
        return;
    }
    const HICON icon = pixmap.toImage().toHICON(QImage());
    m_taskbar->SetOverlayIcon(window, icon, nullptr);
    // The icon handle belongs to the caller; without this each new badge would leak one.
    DestroyIcon(icon);
#else
    Q_UNUSED(pixmap)
#endif
}

#include "moc_wintaskbarbutton.cpp"
