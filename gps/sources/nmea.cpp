// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/nmea.h"

#include "gps/gpsline.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace {

constexpr qint64 DayMs = 86400000;
constexpr double KnotsToKmh = 1.852;

// The fields of one sentence, without "$", talker, checksum or line end.
struct Fields
{
    QByteArrayView f[16];
    int count = 0;
    QByteArrayView at(int i) const { return i < count ? f[i] : QByteArrayView(); }
};

Fields split(QByteArrayView body)
{
    Fields out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= body.size() && out.count < 16; ++i) {
        if (i == body.size() || body[i] == ',') {
            out.f[out.count++] = body.sliced(start, i - start);
            start = i + 1;
        }
    }
    return out;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int twoDigits(QByteArrayView s, qsizetype at)
{
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// "hhmmss" or "hhmmss.sss": milliseconds since midnight.
std::optional<qint64> timeOfDay(QByteArrayView t)
{
    if (t.size() < 6)
        return std::nullopt;
    for (qsizetype i = 0; i < 6; ++i)
        if (!isDigit(t[i]))
            return std::nullopt;
    const int h = twoDigits(t, 0), m = twoDigits(t, 2), s = twoDigits(t, 4);
    if (h > 23 || m > 59 || s > 60)
        return std::nullopt;
    qint64 ms = 0;
    if (t.size() > 6) {
        if (t[6] != '.')
            return std::nullopt;
        int scale = 100;
        for (qsizetype i = 7; i < t.size(); ++i) {
            if (!isDigit(t[i]))
                return std::nullopt;
            ms += (t[i] - '0') * scale;
            scale /= 10;
        }
    }
    return ((h * 60 + m) * 60 + s) * 1000LL + ms;
}

// "ddmmyy"; two-digit years from 80 on are of the last century.
QDate dateOf(QByteArrayView d)
{
    if (d.size() != 6)
        return QDate();
    for (char c : d)
        if (!isDigit(c))
            return QDate();
    const int yy = twoDigits(d, 4);
    return QDate(yy >= 80 ? 1900 + yy : 2000 + yy, twoDigits(d, 2), twoDigits(d, 0));
}

// "ddmm.mmmm" / "dddmm.mmmm" with its hemisphere letter, as signed degrees.
// Recorders that drop leading zeros ("950.1234") still have two digits of
// whole minutes before the point; the degrees are what stands before them.
std::optional<double> coordinate(QByteArrayView value, QByteArrayView hemisphere, char positive, char negative,
                                 double limit)
{
    if (value.isEmpty() || hemisphere.size() != 1)
        return std::nullopt;
    const char h = char(hemisphere[0] & ~0x20); // upper case
    if (h != positive && h != negative)
        return std::nullopt;
    qsizetype point = value.size();
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '.' && point == value.size())
            point = i;
        else if (!isDigit(value[i]))
            return std::nullopt;
    }
    if (point < 2 || twoDigits(value, point - 2) >= 60)
        return std::nullopt;
    const double degrees = gpsline::degreeMinutes(value, int(point - 2));
    if (!(degrees <= limit))
        return std::nullopt;
    return h == negative ? -degrees : degrees;
}

std::optional<double> number(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = text.toByteArray().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// One sentence taken apart.
struct Sentence
{
    bool rmc = false;
    std::optional<qint64> tod;
    QDate date;
    bool fix = false;
    std::optional<double> latitude, longitude;
    std::optional<double> speedKmh;
};

// $GPRMC,081530.00,A,2232.1234,N,11356.5678,E,12.5,54.7,130522,,,A*6C
//        time      st lat         lon          knots course date
std::optional<Sentence> parseRmc(const Fields &f)
{
    Sentence s;
    s.rmc = true;
    s.tod = timeOfDay(f.at(1));
    s.fix = f.at(2) == "A";
    s.latitude = coordinate(f.at(3), f.at(4), 'N', 'S', 90);
    s.longitude = coordinate(f.at(5), f.at(6), 'E', 'W', 180);
    if (const auto knots = number(f.at(7)); knots && *knots >= 0)
        s.speedKmh = *knots * KnotsToKmh;
    s.date = dateOf(f.at(9));
    return s;
}

// $GNGGA,081530.00,2232.1234,N,11356.5678,E,1,08,0.9,545.4,M,46.9,M,,*47
//        time      lat         lon          quality (0: no fix)
std::optional<Sentence> parseGga(const Fields &f)
{
    Sentence s;
    s.tod = timeOfDay(f.at(1));
    s.latitude = coordinate(f.at(2), f.at(3), 'N', 'S', 90);
    s.longitude = coordinate(f.at(4), f.at(5), 'E', 'W', 180);
    const QByteArrayView quality = f.at(6);
    s.fix = quality.size() == 1 && quality[0] >= '1' && quality[0] <= '9';
    return s;
}

std::optional<Sentence> parseSentence(QByteArrayView sentence)
{
    // The checksum is not checked: recorders write wrong ones, or none.
    if (const qsizetype star = sentence.indexOf('*'); star >= 0)
        sentence.truncate(star);
    while (!sentence.isEmpty() && uchar(sentence.back()) <= ' ')
        sentence.chop(1);
    const Fields f = split(sentence);
    const QByteArrayView type = f.at(0);
    if (type.size() != 5)
        return std::nullopt;
    // A sentence cut short (a file cut mid-write, a line torn in two) is no
    // report at all: taken as one, it would stand as a second without a fix
    // beside the good fix of that second. RMC ends its fields with the date,
    // GGA with the fix quality.
    if (type.endsWith("RMC"))
        return f.count >= 10 ? parseRmc(f) : std::nullopt;
    if (type.endsWith("GGA"))
        return f.count >= 7 ? parseGga(f) : std::nullopt;
    return std::nullopt;
}

class Reader
{
public:
    explicit Reader(const NmeaOptions &options)
        : options(options)
    { }

    void line(QByteArrayView l)
    {
        std::optional<qint64> prefix;
        if (l.startsWith('[')) {
            const qsizetype close = l.indexOf(']');
            if (close > 1 && close <= 19) { // at most 18 digits: no overflow
                qint64 ms = 0;
                bool digits = true;
                for (qsizetype i = 1; i < close && digits; ++i) {
                    digits = isDigit(l[i]);
                    ms = ms * 10 + (l[i] - '0');
                }
                if (digits)
                    prefix = ms;
            }
        }
        if (prefix)
            lastPrefix = prefix;
        // A line may hold more than one sentence, and garbage before them.
        qsizetype dollar = l.indexOf('$');
        while (dollar >= 0) {
            const qsizetype next = l.indexOf('$', dollar + 1);
            const QByteArrayView body = l.sliced(dollar + 1, (next < 0 ? l.size() : next) - dollar - 1);
            if (const auto s = parseSentence(body))
                sentence(*s);
            dollar = next;
        }
    }

    QList<GpsSample> finish()
    {
        flush();
        return std::move(samples);
    }

private:
    void sentence(const Sentence &s)
    {
        if (s.tod) {
            // Time going back by more than half a day is the next day, not a
            // jump back: midnight (and a new year) passed.
            if (lastTod && *s.tod < *lastTod - DayMs / 2) {
                ++days;
                if (runningDate.isValid())
                    runningDate = runningDate.addDays(1);
            }
            lastTod = s.tod;
        }
        if (s.date.isValid())
            runningDate = s.date;

        std::optional<double> second;
        if (options.timing == NmeaOptions::Timing::PrefixMilliseconds) {
            if (!lastPrefix)
                return;
            if (!startMs)
                startMs = options.startMs >= 0 ? options.startMs : *lastPrefix;
            second = double(*lastPrefix - *startMs) / 1000.0;
        } else if (s.tod) {
            const qint64 elapsed = days * DayMs + *s.tod;
            if (!firstElapsed)
                firstElapsed = elapsed;
            second = double(elapsed - *firstElapsed) / 1000.0;
        }
        if (!second)
            return;

        // RMC and GGA of one fix carry the same time: one sample. Without a
        // time they are told apart by the prefix.
        const qint64 key = s.tod ? *s.tod : -1 - (lastPrefix ? *lastPrefix : 0);
        if (!pending || pendingKey != key)
            flush();
        if (!pending) {
            pending = Pending();
            pending->sample.second = *second;
            pendingKey = key;
        }
        Pending &p = *pending;
        if (s.rmc) {
            p.hasRmc = true;
            p.rmcFix = s.fix;
            if (s.latitude && s.longitude) {
                p.latitude = s.latitude;
                p.longitude = s.longitude;
            }
            if (s.speedKmh)
                p.sample.speedKmh = *s.speedKmh;
        } else {
            p.ggaFix = s.fix;
            if (s.latitude && s.longitude && !(p.hasRmc && p.latitude)) {
                p.latitude = s.latitude;
                p.longitude = s.longitude;
            }
        }
        if (s.tod && runningDate.isValid())
            p.sample.utc = QDateTime(runningDate, QTime::fromMSecsSinceStartOfDay(int(*s.tod % DayMs)), Qt::UTC);
    }

    void flush()
    {
        if (!pending)
            return;
        GpsSample s = pending->sample;
        // The RMC's status is the recorder's word on the fix; a GGA alone
        // speaks through its quality. A fix without a position is no use.
        s.fix = (pending->hasRmc ? pending->rmcFix : pending->ggaFix) && pending->latitude.has_value();
        if (s.fix) {
            s.latitude = *pending->latitude;
            s.longitude = *pending->longitude;
        } else {
            s.speedKmh = 0;
        }
        samples.append(s);
        pending.reset();
    }

    struct Pending
    {
        GpsSample sample;
        bool hasRmc = false;
        bool rmcFix = false;
        bool ggaFix = false;
        std::optional<double> latitude, longitude;
    };

    const NmeaOptions options;
    QList<GpsSample> samples;
    std::optional<Pending> pending;
    qint64 pendingKey = 0;
    std::optional<qint64> lastPrefix, startMs, lastTod, firstElapsed;
    qint64 days = 0;
    QDate runningDate;
};

} // namespace

QList<GpsSample> readNmea(QByteArrayView text, const NmeaOptions &options)
{
    Reader reader(options);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text[i] == '\n' || text[i] == '\r') {
            if (i > start)
                reader.line(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    return reader.finish();
}
