// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/gpsline.h"

#include <charconv>
#include <cmath>

namespace gpsline {
namespace {

// A line as code units: char for ASCII bytes, char16_t for decoded text.
template <typename C>
struct Line
{
    const C *s;
    qsizetype n;

    qsizetype find(C ch, qsizetype from) const
    {
        for (qsizetype i = from; i < n; ++i)
            if (s[i] == ch)
                return i;
        return -1;
    }
};

template <typename C>
struct Span
{
    const C *s = nullptr;
    qsizetype n = -1; // -1: the field does not exist
    bool exists() const { return n > 0; }
};

// Positions of the first ten commas; comma k is at comma[k], -1 when missing.
template <typename C>
struct Commas
{
    qsizetype comma[11];

    explicit Commas(const Line<C> &l)
    {
        int k = 1;
        for (qsizetype i = 0; i < l.n && k <= 10; ++i)
            if (l.s[i] == C(','))
                comma[k++] = i;
        for (; k <= 10; ++k)
            comma[k] = -1;
        comma[0] = -1;
    }
};

// Field n (1..9) lies strictly between comma n and comma n+1. A missing or
// empty field gives nothing, never the text of a neighbour.
template <typename C>
Span<C> field(const Line<C> &l, const Commas<C> &c, int n)
{
    const qsizetype a = c.comma[n];
    const qsizetype b = c.comma[n + 1];
    if (a < 0 || b < 0 || b == a + 1)
        return {};
    return {l.s + a + 1, b - a - 1};
}

// The text from `from` up to the first ';' at or after it.
template <typename C>
Span<C> untilSemicolon(const Line<C> &l, qsizetype from)
{
    const qsizetype end = l.find(C(';'), from);
    if (end < 0 || end == from)
        return {};
    return {l.s + from, end - from};
}

QString text(const char *s, qsizetype n) { return QString::fromLatin1(s, n); }
QString text(const char16_t *s, qsizetype n) { return QString(reinterpret_cast<const QChar *>(s), n); }

template <typename C>
QString text(Span<C> f)
{
    return f.exists() ? text(f.s, f.n) : QString();
}

constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool sameText(const char *s, qsizetype n, const QString &q)
{
    // Called for nearly every field of every line: a plain loop beats the
    // general Latin-1 comparison for these few characters.
    if (q.size() != n)
        return false;
    const auto *u = q.utf16();
    for (qsizetype i = 0; i < n; ++i)
        if (u[i] != char16_t(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}
bool sameText(const char16_t *s, qsizetype n, const QString &q)
{
    return QStringView(s, n) == q;
}

template <typename C>
QString textOrShared(Span<C> f, const QString *shared)
{
    if (!f.exists())
        return QString();
    if (shared && sameText(f.s, f.n, *shared))
        return *shared;
    return text(f.s, f.n);
}

// Plain decimals ("-12.345", "0.98", "2232.1234") are nearly every number in
// a log. With at most 15 significant digits both the digits and the power of
// ten are exact doubles, and one IEEE division rounds their quotient
// correctly: the same value QString::toDouble gives, at a fraction of the
// cost. Everything else goes to QString::toDouble itself.
template <typename C>
double number(const C *s, qsizetype n)
{
    if (n <= 0)
        return 0;
    qsizetype i = 0;
    const bool negative = s[0] == C('-');
    if (negative)
        i = 1;
    quint64 digits = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false, digitBefore = false, digitAfter = false, plain = i < n;
    for (; i < n; ++i) {
        const auto ch = s[i];
        if (ch >= C('0') && ch <= C('9')) {
            (point ? digitAfter : digitBefore) = true;
            if (digits != 0 || ch != C('0'))
                ++significant;
            if (significant > 15)
                break;
            digits = digits * 10 + quint64(ch - C('0'));
            if (point)
                ++decimals;
        } else if (ch == C('.') && !point) {
            point = true;
        } else {
            plain = false;
            break;
        }
    }
    if (plain && i == n && digitBefore && (!point || digitAfter) && decimals <= 22) {
        const double v = double(digits) / exactPowersOfTen[decimals];
        return negative ? -v : v;
    }
    return text(s, n).toDouble();
}

template <typename C>
double number(Span<C> f)
{
    return f.exists() ? number(f.s, f.n) : 0.0;
}

// Degrees are the first `degreeDigits` characters, minutes the rest.
template <typename C>
double degreesOf(const C *s, qsizetype n, int degreeDigits)
{
    const qsizetype d = qMin<qsizetype>(degreeDigits, n);
    const double degrees = number(s, d);
    const double minutes = number(s + d, n - d);
    return degrees + minutes / 60;
}

template <typename C>
QString coordinate(Span<C> f, int degreeDigits, int precision)
{
    if (!f.exists())
        return QString();
    return formatSignificant(degreesOf(f.s, f.n, degreeDigits), precision);
}

template <typename C>
bool fixOf(const Line<C> &l) { return l.n > 0 && l.s[0] == C('A'); }

template <typename C>
double velocityOf(const Line<C> &l, const Commas<C> &c)
{
    const qsizetype c7 = c.comma[7];
    if (c7 < 0)
        return 0;
    const qsizetype start = c7 + 1;
    // With G-sensor values the speed ends at comma 8, without at the ";".
    Span<C> t;
    if (c.comma[8] >= 0)
        t = c.comma[8] > start ? Span<C>{l.s + start, c.comma[8] - start} : Span<C>{};
    else
        t = untilSemicolon(l, start);
    return t.exists() ? number(t) * 1.852 : 0.0;
}

template <typename C>
double gsensor(const Line<C> &l, const Commas<C> &c, int axis)
{
    if (c.comma[8] < 0)
        return 0; // short form: no G-sensor values
    if (axis < 2)
        return number(field(l, c, 8 + axis));
    if (c.comma[10] < 0)
        return 0;
    return number(untilSemicolon(l, c.comma[10] + 1));
}

template <typename C>
GpsRecord parseLine(const Line<C> &l, const GpsRecord *previous)
{
    const Commas<C> c(l);
    GpsRecord r;
    r.DataAvailable = fixOf(l);
    // Consecutive lines mostly share their date and hemisphere letters: let
    // them share the storage too, and skip making a string that exists.
    r.Date = textOrShared(field(l, c, 1), previous ? &previous->Date : nullptr);
    r.Time = text(field(l, c, 2));
    r.Latitude = coordinate(field(l, c, 3), 2, LatitudeDigits);
    r.SouthOrNorth = textOrShared(field(l, c, 4), previous ? &previous->SouthOrNorth : nullptr);
    r.Longitude = coordinate(field(l, c, 5), 3, LongitudeDigits);
    r.EastOrWest = textOrShared(field(l, c, 6), previous ? &previous->EastOrWest : nullptr);
    r.Velocity = velocityOf(l, c);
    r.X = gsensor(l, c, 0);
    r.Y = gsensor(l, c, 1);
    r.Z = gsensor(l, c, 2);
    return r;
}

Line<char16_t> lineOf(QStringView v) { return {v.utf16(), v.size()}; }

} // namespace

bool dataAvailable(QStringView line) { return fixOf(lineOf(line)); }

#define DROVANA_TEXT_FIELD(name, n)                          \
    QString name(QStringView line)                           \
    {                                                        \
        const auto l = lineOf(line);                         \
        return text(field(l, Commas<char16_t>(l), n));       \
    }
DROVANA_TEXT_FIELD(date, 1)
DROVANA_TEXT_FIELD(time, 2)
DROVANA_TEXT_FIELD(southOrNorth, 4)
DROVANA_TEXT_FIELD(eastOrWest, 6)
#undef DROVANA_TEXT_FIELD

QString latitude(QStringView line)
{
    const auto l = lineOf(line);
    return coordinate(field(l, Commas<char16_t>(l), 3), 2, LatitudeDigits);
}

QString longitude(QStringView line)
{
    const auto l = lineOf(line);
    return coordinate(field(l, Commas<char16_t>(l), 5), 3, LongitudeDigits);
}

double velocity(QStringView line)
{
    const auto l = lineOf(line);
    return velocityOf(l, Commas<char16_t>(l));
}

double x(QStringView line) { const auto l = lineOf(line); return gsensor(l, Commas<char16_t>(l), 0); }
double y(QStringView line) { const auto l = lineOf(line); return gsensor(l, Commas<char16_t>(l), 1); }
double z(QStringView line) { const auto l = lineOf(line); return gsensor(l, Commas<char16_t>(l), 2); }

GpsRecord parse(QStringView line) { return parseLine(lineOf(line), nullptr); }

GpsRecord parseBytes(QByteArrayView line, const GpsRecord *previous)
{
    const char *s = line.data();
    const qsizetype n = line.size();
    unsigned char high = 0;
    for (qsizetype i = 0; i < n; ++i)
        high |= static_cast<unsigned char>(s[i]);
    if (high < 0x80)
        return parseLine(Line<char>{s, n}, previous);
    // Non-ASCII bytes: decode as UTF-8 first, so that "the first two
    // characters" of a field are characters, not bytes.
    const QString decoded = QString::fromUtf8(line);
    return parseLine(lineOf(decoded), previous);
}

double toNumber(QStringView t) { return number(t.utf16(), t.size()); }

double degreeMinutes(QByteArrayView field, int degreeDigits)
{
    return field.isEmpty() ? 0.0 : degreesOf(field.data(), field.size(), degreeDigits);
}

QString latitudeText(double degrees) { return formatSignificant(degrees, LatitudeDigits); }
QString longitudeText(double degrees) { return formatSignificant(degrees, LongitudeDigits); }

namespace {

// Which way the exact value of a * 10^shift rounds, given that it lies close
// to whole + 0.5: +1 up, -1 down, 0 an exact tie. Coordinates of the log are
// whole ten-thousandths of a minute divided by 60, so a sixth of them land
// next to such a tie after scaling; only the double's exact binary value
// decides them.
int exactRounding(double a, int shift, quint64 whole)
{
    int exponent = 0;
    const double mantissa = std::frexp(a, &exponent); // a = mantissa * 2^exponent
    const auto m = quint64(std::ldexp(mantissa, 53));  // a = m * 2^(exponent - 53)
    const int k = 53 - exponent;                       // a = m / 2^k
    if (k <= 0 || k > 70)
        return 0;
    quint64 power = 1;
    for (int i = 0; i < shift; ++i)
        power *= 10;
    // Compare a * 10^shift with whole + 1/2, both times 2^(k+1).
    const unsigned __int128 lhs = (unsigned __int128)m * power * 2;
    const unsigned __int128 rhs = (unsigned __int128)(2 * whole + 1) << k;
    return lhs > rhs ? 1 : (lhs < rhs ? -1 : 0);
}

} // namespace

QString formatSignificant(double value, int precision)
{
    // Coordinates are written with 7 or 8 significant digits and lie between
    // 0.001 and 100000; there %g writes plain decimals without exponent.
    // Scaling by an exact power of ten rounds once, which moves the scaled
    // value by far less than 1e-4, so away from a rounding tie its nearest
    // integer holds the digits that exact decimal rounding gives; next to a
    // tie the exact comparison decides. An exact tie, or rounding that
    // carries into another digit, is left to QString::number.
    const double a = std::fabs(value);
    if (std::isfinite(value) && a >= 1e-3 && a < 1e5 && precision >= 6 && precision <= 9) {
        int e = -3; // decimal exponent: 10^e <= a < 10^(e+1)
        while (e < 4 && a >= exactPowersOfTen[e + 4] / 1e3)
            ++e;
        const int shift = precision - 1 - e; // 2 .. 11 here
        const double scaled = a * exactPowersOfTen[shift];
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        const auto limit = quint64(exactPowersOfTen[precision]);
        int up = fraction > 0.5 ? 1 : -1;
        if (std::fabs(fraction - 0.5) <= 1e-4)
            up = exactRounding(a, shift, quint64(whole));
        const quint64 r = quint64(whole) + (up > 0 ? 1 : 0);
        if (up != 0 && r >= limit / 10 && r < limit) {
            char buf[48];
            char *p = buf;
            if (value < 0)
                *p++ = '-';
            const auto unit = quint64(exactPowersOfTen[shift]);
            const quint64 integer = r / unit;
            quint64 rest = r % unit;
            p = std::to_chars(p, buf + sizeof buf, integer).ptr;
            int decimals = shift;
            while (decimals > 0 && rest % 10 == 0) {
                rest /= 10;
                --decimals;
            }
            if (decimals > 0) {
                *p++ = '.';
                for (int k = decimals - 1; k >= 0; --k) {
                    p[k] = char('0' + rest % 10);
                    rest /= 10;
                }
                p += decimals;
            }
            return QString::fromLatin1(buf, p - buf);
        }
    }
    return QString::number(value, 'g', precision);
}

} // namespace gpsline
