#pragma once
// The placeable Windows metafile format, as far as this program writes and reads it: the record functions,
// the two headers with the placeable header's checksum, and the Windows-1252 code page of the texts.
// Plain C++ and header-only, so that the player, the zone-table generator and the tests' byte builder
// share one description of the format.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms::wmf {

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr std::size_t kPlaceableSize = 22; // bytes: key, handle, box, units an inch, reserved, checksum
inline constexpr std::size_t kHeaderSize = 18;    // bytes of the standard header that follows it
inline constexpr std::uint16_t kHeaderWords = kHeaderSize / 2;
inline constexpr std::uint16_t kMemoryMetafile = 1, kDiskMetafile = 2;
inline constexpr std::uint16_t kVersion100 = 0x0100, kVersion300 = 0x0300;

enum Function : std::uint16_t {
    kEof = 0x0000,
    kSetBkMode = 0x0102,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDeleteObject = 0x01F0,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kPolyline = 0x0325,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kExtTextOut = 0x0A32,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
};

// Text alignment flags: the horizontal ones in bits 1-2, the vertical ones in bits 3-4.
inline constexpr std::uint16_t kTaLeft = 0, kTaUpdateCp = 1, kTaRight = 2, kTaCenter = 6;
inline constexpr std::uint16_t kTaTop = 0, kTaBottom = 8, kTaBaseline = 24;

// The picture's frame as the placeable header stores it.
struct Frame {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t unitsPerInch = 1440;
};

// The checksum of the placeable header: the XOR of its first ten words.
inline std::uint16_t placeableChecksum(const std::array<std::uint16_t, 10> &words)
{
    std::uint16_t sum = 0;
    for (std::uint16_t word : words)
        sum ^= word;
    return sum;
}

// One record as words: its size in words (counted from its parameters unless given), its function, its
// parameters.
inline void appendRecord(std::vector<std::uint16_t> &words, std::uint16_t function, const std::uint16_t *params,
                         std::size_t count, std::optional<std::uint32_t> sizeWords = std::nullopt)
{
    const std::uint32_t size = sizeWords.value_or(static_cast<std::uint32_t>(3 + count));
    words.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
    words.push_back(static_cast<std::uint16_t>(size >> 16));
    words.push_back(function);
    words.insert(words.end(), params, params + count);
}

// A whole file: the placeable header, the standard header, then the records as given (the caller ends them
// with the end-of-file record).
inline std::vector<std::uint8_t> fileBytes(const Frame &frame, std::uint16_t objects, std::uint32_t largestRecord,
                                           const std::vector<std::uint16_t> &records)
{
    const auto word = [](std::int16_t value) { return static_cast<std::uint16_t>(value); };
    const std::array<std::uint16_t, 10> placeable = {static_cast<std::uint16_t>(kPlaceableKey & 0xFFFF),
                                                     static_cast<std::uint16_t>(kPlaceableKey >> 16),
                                                     0, // handle
                                                     word(frame.left),
                                                     word(frame.top),
                                                     word(frame.right),
                                                     word(frame.bottom),
                                                     frame.unitsPerInch,
                                                     0,
                                                     0}; // reserved
    std::vector<std::uint16_t> words(placeable.begin(), placeable.end());
    words.push_back(placeableChecksum(placeable));
    const auto total = static_cast<std::uint32_t>(kHeaderWords + records.size());
    words.insert(words.end(),
                 {kMemoryMetafile, kHeaderWords, kVersion300, static_cast<std::uint16_t>(total & 0xFFFF),
                  static_cast<std::uint16_t>(total >> 16), objects, static_cast<std::uint16_t>(largestRecord & 0xFFFF),
                  static_cast<std::uint16_t>(largestRecord >> 16), 0});
    words.insert(words.end(), records.begin(), records.end());
    std::vector<std::uint8_t> out;
    out.reserve(words.size() * 2);
    for (std::uint16_t w : words) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return out;
}

// Writes a file's bytes, for the tools that make metafiles; false, with the reason on standard error, when
// it cannot.
inline bool writeFile(const char *path, const std::vector<std::uint8_t> &bytes)
{
    std::FILE *file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(path);
        return false;
    }
    return true;
}

// Windows-1252 from 0x80 to 0x9F; the five bytes the code page leaves undefined keep their own code points.
// The other bytes are their own code points.
inline constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline char32_t cp1252CodePoint(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? kCp1252High[byte - 0x80] : byte;
}

// A UTF-8 text in Windows-1252; nothing if it is not well-formed UTF-8 or a character has no byte there.
inline std::optional<std::string> utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
        if (length == 0 || i + length > utf8.size())
            return std::nullopt;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        bool found = false;
        for (unsigned byte = 0; byte <= 0xFF && !found; ++byte) {
            if (cp1252CodePoint(static_cast<unsigned char>(byte)) == code) {
                out += static_cast<char>(byte);
                found = true;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return out;
}

} // namespace forms::wmf
