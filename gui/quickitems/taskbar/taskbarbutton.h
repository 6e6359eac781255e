#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

class WinTaskbarButton;

// The unread-notifications badge on the program's taskbar button. The root
// window makes one and calls updateCounter whenever the count changes; without
// a top-level window at construction, or without a taskbar, nothing happens.
class TaskbarButton : public QObject
{
    Q_OBJECT
public:
    explicit TaskbarButton(QObject *parent = nullptr);

    // Draws the badge for count and hands it to the taskbar (0 removes it).
    Q_INVOKABLE void updateCounter(int count);
    // The badge: a red pill over the top 80 rows of 100 x 100 with the count
    // ("99+" above 99); for 0 an icon without pixmap.
    static QIcon counterIcon(int count);

private:
    QPointer<WinTaskbarButton> m_button;
};
