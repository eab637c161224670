#pragma once
// A small player for placeable Windows metafiles: the records a drawn table needs, no more.
//
//   bytes -> parseMetafile (plain C++, checks every size and object index) -> Metafile (records)
//         -> paintMetafile (Qt, wmf_painter.h) stretched to a rectangle
//
// The parser never reads outside the bytes it is given and refuses a malformed file with a message; its
// time is linear in the file's size. The painter trusts what the parser accepted. This header and the
// format's (wmf_format.h) declare nothing of Qt.

#include "wmf_format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace forms::wmf {

struct Point {
    int x = 0, y = 0;
};
struct ColorRef {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const ColorRef &, const ColorRef &) = default;
};

// The object records.
struct Pen {
    int style = 0; // 0 solid, 5 null
    int width = 0; // logical units; 0 is one device pixel
    ColorRef color;
};
struct Brush {
    int style = 0; // 0 solid, 1 null
    ColorRef color;
};
struct Font {
    int height = 0; // logical units; negative: the character height, positive: the cell height
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int charSet = 0;
    std::string face; // as stored (8-bit)
};

struct SetWindowOrg {
    Point origin;
};
struct SetWindowExt {
    Point extent;
};
struct CreateObject {
    std::variant<Pen, Brush, Font> object;
    int index = 0;
};
struct SelectObject {
    int index = 0;
};
struct DeleteObject {
    int index = 0;
};
struct Rectangle {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct MoveTo {
    Point to;
};
struct LineTo {
    Point to;
};
struct Polyline {
    std::vector<Point> points;
};
// TextOut and ExtTextOut alike; the text is as stored, in Windows-1252.
struct TextOut {
    Point at;
    std::string text;
    bool extended = false;
};
struct SetTextColor {
    ColorRef color;
};
struct SetBkMode {
    int mode = 1;
}; // 1 transparent, 2 opaque
struct SetTextAlign {
    int align = 0;
};

using Record = std::variant<SetWindowOrg, SetWindowExt, CreateObject, SelectObject, DeleteObject, Rectangle, MoveTo,
                            LineTo, Polyline, TextOut, SetTextColor, SetBkMode, SetTextAlign>;

struct Metafile {
    int left = 0, top = 0, right = 0, bottom = 0; // the bounding box, in logical units
    int unitsPerInch = 1440;
    int objectCount = 0;         // the size of the object table the header declares
    std::vector<Record> records; // up to the end-of-file record, which is not kept
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct ParseResult {
    bool ok = false;
    std::string error; // why the file was refused
    Metafile metafile;
};

// Reads a placeable metafile. Records the player does not know are skipped; a size that runs past the end,
// a header that does not add up, or an object index outside the table refuses the whole file.
ParseResult parseMetafile(const std::uint8_t *data, std::size_t size);

// A Windows-1252 text as UTF-8.
std::string cp1252ToUtf8(std::string_view text);

} // namespace forms::wmf
