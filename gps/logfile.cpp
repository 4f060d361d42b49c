// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/logfile.h"

LogFileBytes::LogFileBytes(const QString &path)
    : m_file(path)
{
    if (path.isEmpty() || !m_file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = m_file.size();
    if (size > 0)
        m_map = m_file.map(0, size);
    if (m_map) {
        m_view = QByteArrayView(reinterpret_cast<const char *>(m_map), size);
    } else {
        // Pipes, /proc files and file systems without mmap: read it all.
        m_read = m_file.readAll();
        m_view = m_read;
    }
}

LogFileBytes::~LogFileBytes()
{
    if (m_map)
        m_file.unmap(m_map);
}
