// Basic values of the desktop layer: colours, text helpers, random numbers, errors.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace fw {

// 24-bit RGB colour, red in the high byte (&hRRGGBB), always opaque.
struct Color {
    uint32_t rgb = 0;
    constexpr Color() = default;
    constexpr explicit Color(uint32_t value) : rgb(value & 0xFFFFFFu) {}
    friend constexpr bool operator==(Color a, Color b) { return a.rgb == b.rgb; }

    // True while the desktop shows a dark appearance (window colour lightness below 128).
    static bool IsDarkMode();
    // The desktop's selection highlight colour.
    static Color HighlightColor();
};

// Decimal text of an integer ("-12").
std::string Str(int64_t value);
// Leading number of a text, truncated toward zero: "2.9" -> 2, "-2.9" -> -2, "12abc" -> 12,
// "" -> 0, "  7" -> 7, "1e3" -> 1000. Values beyond the 64-bit range saturate.
int64_t Val(const std::string& text);

// The platform's line end ("\n" here).
const std::string& EndOfLine();

// Cooperative yield point of long loops. Deliberately processes no events, so no click can
// arrive in the middle of a move.
inline void YieldToFramework() {}

// A handle on the one process-wide generator, kept by the program as "the generator of the
// last draw".
class Random {
public:
    // Uniform integer in [low, high].
    int InRange(int low, int high);
};

// A missing object was used (the framework's nil-object error).
class NilObjectException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file or folder operation failed.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file was not replaced because a device, pipe or socket is in its place.
class NotAPlainFileException : public IOException {
public:
    using IOException::IOException;
};

}  // namespace fw
