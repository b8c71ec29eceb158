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
// Holds a forced answer for IsDarkMode; it stays empty until set, and then the palette is not
// consulted.
std::optional<bool>& DarkModeOverride() {
    static std::optional<bool> value;
    return value;
}

std::mt19937_64& Generator() {
    // Made once on first use and shared by every Random. The seed joins two 32-bit draws of
    // random_device into one 64-bit value.
    static std::mt19937_64 gen{[] {
        std::random_device rd;
        return (uint64_t(rd()) << 32) ^ uint64_t(rd());
    }()};
    return gen;
}
}  // namespace detail

QString ToQ(const std::string& s) { return QString::fromStdString(s); }
std::string FromQ(const QString& s) { return s.toStdString(); }
QColor ToQColor(Color c) { return QColor::fromRgb(c.rgb); }

bool Color::IsDarkMode() {
    // A set override wins; without a running application the appearance counts as light.
    if (detail::DarkModeOverride()) return *detail::DarkModeOverride();
    if (!qApp) return false;
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

Color Color::HighlightColor() {
    if (!qApp) return Color(0x3399FF);
    QColor c = QApplication::palette().color(QPalette::Highlight);
    // Packs the palette's channels as 0xRRGGBB, the layout Color keeps.
    return Color((uint32_t(c.red()) << 16) | (uint32_t(c.green()) << 8) | uint32_t(c.blue()));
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
    // A lone "." gives fracEnd == intEnd + 1 and returns 0, while ".5" gives fracEnd == intEnd + 2
    // and goes on.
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
    // With no exponent the number is built from the integer digits alone, and any fraction is
    // simply dropped.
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
    // "1e3" gives 1000 here. Values at or beyond the long double image of a limit clamp to it.
    if (v >= static_cast<long double>(kMax)) return kMax;
    if (v <= static_cast<long double>(kMin)) return kMin;
    return static_cast<int64_t>(v);
}

const std::string& EndOfLine() {
    static const std::string eol = "\n";
    return eol;
}

int Random::InRange(int low, int high) {
    // Swapping keeps the distribution's low <= high rule, so InRange(6, 1) draws like InRange(1,
    // 6).
    if (low > high) std::swap(low, high);
    std::uniform_int_distribution<int> dist(low, high);
    return dist(detail::Generator());
}

}  // namespace fw
