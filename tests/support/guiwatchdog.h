// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QElapsedTimer>
#include <QTimer>

// A 50 ms timer on the GUI thread. The largest gap between its timeouts is
// the longest time the thread spent away from its event loop: a slot or a
// synchronous call that blocks shows up here, whatever it was.
class GuiWatchdog
{
public:
    GuiWatchdog()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] { note(); });
    }
    void start()
    {
        largest = 0;
        last = 0;
        clock.start();
        timer.start();
    }
    // The largest gap in milliseconds, the time up to now included.
    qint64 stop()
    {
        if (timer.isActive())
            note();
        timer.stop();
        return largest;
    }

private:
    void note()
    {
        const qint64 now = clock.elapsed();
        largest = qMax(largest, now - last);
        last = now;
    }
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 largest = 0;
};
