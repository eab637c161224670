#pragma once
// Numbers as the sound-level window reads and writes them: the leading number of a typed text, and a
// value written with a digit pattern. Plain C++, no Qt, independent of the locale.
//
// Reading ("45.5 dB" -> 45.5):
//   - leading blanks (spaces and tabs) are skipped; a blank inside a number ends it ("4 5" reads 4);
//   - then an optional sign (+ or -), digits with at most one period as the decimal point (".5", "5."),
//     and an optional exponent (e or E, optional sign, at least one digit: "1e3" reads 1000, while in
//     "1e" or "1e+" the exponent is no part of the number and the text reads 1);
//   - the longest such prefix is the number; any other text ("", "abc", ",5", "inf", "nan", "0x10"
//     after its "0") ends it, and a text that does not begin with a number reads 0;
//   - the prefix is read as a double, then rounded to the nearest float; a number whose size exceeds
//     double or float is "too large" (no value); one too small for them reads 0 (or -0).
//
// Writing: "##0.##" and "##0.00##" give at least one digit before the point and two (resp. from two to
// four) decimals at most; the period is always the decimal point; trailing zeros beyond the pattern's
// minimum are dropped, and so is the point of a whole value ("55", not "55."); rounding works on the
// float's exact binary value, an exact half away from zero (0.125f -> "0.13"); a value that rounds to
// zero shows no sign ("0", "0.00").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace noise_level {

struct LeadingNumber {
    std::size_t length = 0;       // characters of the text that the number takes, its leading blanks too;
                                  // 0 when the text does not begin with a number
    std::optional<double> value;  // 0 when there is no number; empty when too large for a double
};

LeadingNumber ScanLeadingNumber(std::string_view text);

// The leading number rounded to single precision; empty when too large for a double or a float.
std::optional<float> TextToSingle(std::string_view text);

enum class DigitPattern {
    UpToTwoDecimals,    // "##0.##"
    TwoToFourDecimals,  // "##0.00##"
};

// Any float: a NaN writes "NaN" and an infinity "Inf" or "-Inf" (no reading ever gives them).
std::string FormatDigitPattern(float value, DigitPattern pattern);

} // namespace noise_level
