// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

// Random access to the bytes of a video file. The embedded GPS readers seek
// to the few places they need: a dash-cam file may be 4 GB and only a few
// kilobytes of it are GPS.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Up to length bytes from offset; fewer at the end of the data or after a
    // read error, none for an offset outside it.
    virtual QByteArray read(qint64 offset, qint64 length) = 0;
};

// Bytes already in memory: tests and fuzzers. The view must outlive the source.
class MemoryByteSource : public ByteSource
{
public:
    explicit MemoryByteSource(QByteArrayView data)
        : m_data(data)
    { }
    qint64 size() const override { return m_data.size(); }
    QByteArray read(qint64 offset, qint64 length) override;

private:
    QByteArrayView m_data;
};

// A file read with seeks and ordinary reads, never mapped: a card pulled
// out while it is read gives short reads, not SIGBUS. A file that cannot be
// opened has size 0.
class FileByteSource : public ByteSource
{
public:
    explicit FileByteSource(const QString &path);
    qint64 size() const override { return m_size; }
    QByteArray read(qint64 offset, qint64 length) override;

private:
    QFile m_file;
    qint64 m_size = 0;
};
