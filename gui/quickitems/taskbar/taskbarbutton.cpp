/*
 * Draws the count into an icon and passes its pixmap on as the overlay of the first top-level
 * window; a count of 0 takes the same path as an empty icon, whose null pixmap clears the overlay.
 */
#include "gui/quickitems/taskbar/taskbarbutton.h"

#include "gui/quickitems/taskbar/wintaskbarbutton.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QWindow>

namespace {

constexpr int kSide = 100;
constexpr int kBottomGap = 20;
// A percentage of half of each side, because the rectangle is drawn with Qt::RelativeSize.
constexpr int kRadius = 75;
constexpr int kSmallText = 58;
constexpr int kLargeText = 54;
constexpr int kMaxShown = 99;

} // namespace

TaskbarButton::TaskbarButton(QObject *parent)
    : QObject(parent)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (!windows.isEmpty())
        m_button = new WinTaskbarButton(windows.first());
}

void TaskbarButton::updateCounter(int count)
{
    // The button is a child of its window, so this guarded pointer also turns null once the window
    // is destroyed.
    if (!m_button)
        return;
    m_button->setOverlay(counterIcon(count).pixmap(QSize(kSide, kSide), QIcon::Normal, QIcon::Off));
}

QIcon TaskbarButton::counterIcon(int count)
{
    QIcon icon;
    if (count == 0)
        return icon;
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    const QRect badge(0, 0, pixmap.width(), pixmap.height() - kBottomGap);
    {
        // The inner scope ends the painter before the pixmap is put into the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor red(235, 88, 88, 255);
        painter.setBrush(red);
        painter.setPen(red);
        painter.drawRoundedRect(badge, kRadius, kRadius, Qt::RelativeSize);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(count <= kMaxShown ? kSmallText : kLargeText);
        painter.setFont(font);
        painter.drawText(badge, Qt::AlignCenter, count <= kMaxShown ? QString::number(count) : QStringLiteral("99+"));
    }
    icon.addPixmap(pixmap);
    return icon;
}

#include "moc_taskbarbutton.cpp"
