// Colours, text helpers and the process-wide random generator.
#include "framework/Core.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>

#include "framework/QtSide.h"

namespace fw {

namespace detail {
std::optional<bool>& DarkModeOverride() {
    static std::optional<bool> value;
    return value;
}

std::mt19937_64& Generator() {
    static std::mt19937_64 gen{[] {
        std::random_device rd;
        return (uint64_t(rd()) << 32) ^ uint64_t(rd());
    }()};
    return gen;
}
}  // namespace detail

QString ToQ(const std::string& s) { return QString::fromStdString(s); }
std::string FromQ(const QString& s) { return s.toStdString(); }
QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }

bool Color::IsDarkMode() {
    if (detail::DarkModeOverride()) return *detail::DarkModeOverride();
    if (!qApp) return false;
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

Color Color::HighlightColor() {
    if (!qApp) return Color(0x3399FF);
    QColor c = QApplication::palette().color(QPalette::Highlight);
    return Color((uint32_t(c.red()) << 16) | (uint32_t(c.green()) << 8) | uint32_t(c.blue()));
}

namespace {
// Independent of the C locale, which Qt sets from the environment.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 128) return false;
    return true;
}
}  // namespace

namespace detail {
std::string FoldCase(const std::string& text) {
    if (!IsAscii(text)) return QString::fromStdString(text).toCaseFolded().toStdString();
    std::string out = text;
    for (char& c : out) c = AsciiLower(c);
    return out;
}
}  // namespace detail

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // One pass over the ASCII start; cell and turn values never leave it.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if ((x | y) >= 128) {
            // Translated texts carry letters beyond ASCII ("Ä" and "ä").
            return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
        }
        if (AsciiLower(char(x)) != AsciiLower(char(y))) return false;
    }
    // Whatever the longer one holds beyond an ASCII start, it is longer.
    return a.size() == b.size();
}

std::string Str(int64_t value) { return std::to_string(value); }

int64_t Val(const std::string& text) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t intStart = i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    const size_t intEnd = i;
    size_t fracEnd = i;
    if (i < n && text[i] == '.') {
        size_t j = i + 1;
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        fracEnd = j;
    }
    if (intEnd == intStart && fracEnd <= intEnd + 1) return 0;  // no digits at all
    // An exponent counts only when digits follow it.
    size_t expEnd = fracEnd;
    if (fracEnd < n && (text[fracEnd] == 'e' || text[fracEnd] == 'E')) {
        size_t j = fracEnd + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        size_t digits = j;
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j > digits) expEnd = j;
    }
    if (expEnd == fracEnd) {
        // Plain decimal: the integer part is exact, whatever its length.
        uint64_t limit = negative ? uint64_t(kMax) + 1 : uint64_t(kMax);
        uint64_t v = 0;
        for (size_t k = intStart; k < intEnd; ++k) {
            unsigned d = unsigned(text[k] - '0');
            if (v > (limit - d) / 10) return negative ? kMin : kMax;
            v = v * 10 + d;
        }
        if (negative) return v == uint64_t(kMax) + 1 ? kMin : -int64_t(v);
        return int64_t(v);
    }
    // from_chars reads "." whatever the C locale says (Qt sets it from the environment).
    const char* first = text.data() + intStart;
    long double v = 0;
    if (std::from_chars(first, text.data() + expEnd, v).ec == std::errc::result_out_of_range) {
        // Beyond even long double: a large exponent saturates, a small one is 0.
        v = text[fracEnd + 1] == '-' ? 0.0L : std::numeric_limits<long double>::infinity();
    }
    v = std::trunc(v);
    if (negative) v = -v;
    if (!(v == v)) return 0;
    if (v >= static_cast<long double>(kMax)) return kMax;
    if (v <= static_cast<long double>(kMin)) return kMin;
    return static_cast<int64_t>(v);
}

const std::string& EndOfLine() {
    static const std::string eol = "\n";
    return eol;
}

int RandomInRange(int low, int high) {
    if (low > high) std::swap(low, high);
    std::uniform_int_distribution<int> dist(low, high);
    return dist(detail::Generator());
}

}  // namespace fw
