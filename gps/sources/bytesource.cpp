// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/bytesource.h"

QByteArray MemoryByteSource::read(qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || offset >= m_data.size())
        return {};
    return m_data.sliced(offset, qMin(length, m_data.size() - offset)).toByteArray();
}

FileByteSource::FileByteSource(const QString &path)
    : m_file(path)
{
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_size = m_file.size();
}

QByteArray FileByteSource::read(qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || offset >= m_size || !m_file.seek(offset))
        return {};
    QByteArray out = m_file.read(qMin(length, m_size - offset));
    return out;
}
