// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the debug lines written while it lives ("real ended.", "real
// stopped.", "Media is not NULL"), and passes every message on to the handler
// before it, unless told to keep quiet about the lines it collects (a
// hundred "real ended." would drown a soak test's figures).
class DebugLines
{
public:
    enum class Echo {
        All,
        NotCollected
    };
    explicit DebugLines(Echo echo = Echo::All)
    {
        state().lines.clear();
        state().echo = echo;
        state().previous = qInstallMessageHandler(&DebugLines::handler);
    }
    ~DebugLines() { qInstallMessageHandler(state().previous); }
    DebugLines(const DebugLines &) = delete;
    DebugLines &operator=(const DebugLines &) = delete;

    const QStringList &lines() const { return state().lines; }
    qsizetype count(const QString &line) const { return state().lines.count(line); }
    void clear() { state().lines.clear(); }

private:
    struct State
    {
        QStringList lines;
        Echo echo = Echo::All;
        QtMessageHandler previous = nullptr;
    };
    // A message handler is a plain function: its state is the process's.
    static State &state()
    {
        static State s;
        return s;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtDebugMsg) {
            state().lines.append(message);
            if (state().echo == Echo::NotCollected)
                return;
        }
        if (state().previous)
            state().previous(type, context, message);
    }
};
