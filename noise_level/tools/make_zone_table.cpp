// Writes the zone-limit table picture, a placeable Windows metafile, from the limits the rules apply.
// Run by the build: make_zone_table <output.wmf>
#include "wmf_format.h"
#include "zone_limits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The picture's frame: 5486 x 2971 units at 1440 units an inch.
constexpr int kWidth = 5486;
constexpr int kHeight = 2971;
constexpr int kInch = 1440;

// Column edges (zone, day, night) and row edges (two header rows, then the four zones). The table leaves
// an empty strip along the bottom of the frame, where the window's remark on the limits may overlap it.
constexpr std::array<int, 4> kCol = {0, 2886, 4186, kWidth - 1};
// Row i lies between kRow[i] and kRow[i + 1], so seven edges bound six rows; zone z takes kRow[z +
// 2] to kRow[z + 3], and the fourth zone ends at the last edge, 2890. A fifth entry in kZoneLimits
// needs one more edge here.
constexpr std::array<int, 7> kRow = {0, 590, 1180, 1608, 2035, 2463, 2890};

using namespace forms::wmf;

// Gathers metafile records as 16-bit words, and along the way two figures for the file header: the
// largest record and the number of objects. Call finish once, after the last drawing call, since
// it closes the record list.
class MetafileWriter {
public:
    // Three words are added for the record's own head, a 32-bit size and the function number:
    // setBkMode with its two parameters counts as 5 words.
    void record(std::uint16_t function, const std::vector<std::uint16_t> &params)
    {
        appendRecord(records_, function, params.data(), params.size());
        largest_ = std::max(largest_, static_cast<std::uint32_t>(3 + params.size()));
    }
    // Passing through a signed 16-bit value keeps the bit pattern of a negative number, as the
    // font heights need: -170 becomes 0xFF56. A value outside -32768 to 32767 would not survive.
    static std::uint16_t word(int value) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(value)); }
    static void color(std::vector<std::uint16_t> &p, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        p.push_back(static_cast<std::uint16_t>(r | (g << 8)));
        p.push_back(b);
    }
    // Packs two characters a word, the first in the low byte, and fills an odd end with zero: the
    // 5 characters of "EN dB" take 3 words. The unsigned casts matter for accented letters: where
    // char is signed they are negative and would spread ones over the high byte.
    static void bytes(std::vector<std::uint16_t> &p, const std::string &text)
    {
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const auto low = static_cast<unsigned char>(text[i]);
            const auto high = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
            p.push_back(static_cast<std::uint16_t>(low | (high << 8)));
        }
    }

    // Metafile records hold the parameters of most drawing calls in reverse, hence y before x here
    // and bottom before top in rectangle; the points of a polyline keep x first.
    void setWindowOrg(int x, int y) { record(kSetWindowOrg, {word(y), word(x)}); }
    void setWindowExt(int x, int y) { record(kSetWindowExt, {word(y), word(x)}); }
    void setBkMode(int mode) { record(kSetBkMode, {word(mode), 0}); }
    void setTextAlign(std::uint16_t align) { record(kSetTextAlign, {align, 0}); }
    void setTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::vector<std::uint16_t> p;
        color(p, r, g, b);
        record(kSetTextColor, p);
    }
    // Returns the object's handle. Playback puts a new object in the lowest free slot, so the
    // running count matches the slot only while nothing is removed between two creations.
    int createPen(int style, int width, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::vector<std::uint16_t> p = {word(style), word(width), 0};
        color(p, r, g, b);
        record(kCreatePenIndirect, p);
        return objects_++;
    }
    int createBrush(int style, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::vector<std::uint16_t> p = {word(style)};
        color(p, r, g, b);
        p.push_back(0);
        record(kCreateBrushIndirect, p);
        return objects_++;
    }
    // A negative height asks for character height without internal leading. The face name fills a
    // fixed field of 32 bytes, so it may have at most 31 characters to keep its closing zero.
    int createFont(int height, int weight, const std::string &face)
    {
        std::vector<std::uint16_t> p = {word(height), 0, 0, 0, word(weight)};
        p.push_back(0);      // italic, underline
        p.push_back(0);      // strike-out, ANSI character set
        p.push_back(0);      // output and clip precision
        p.push_back(0x2202); // quality: proof; variable pitch, Swiss family
        std::string name = face;
        name.resize(32, '\0');
        bytes(p, name);
        record(kCreateFontIndirect, p);
        return objects_++;
    }
    void select(int object) { record(kSelectObject, {word(object)}); }
    void remove(int object) { record(kDeleteObject, {word(object)}); }
    void rectangle(int left, int top, int right, int bottom)
    {
        record(kRectangle, {word(bottom), word(right), word(top), word(left)});
    }
    void moveTo(int x, int y) { record(kMoveTo, {word(y), word(x)}); }
    void lineTo(int x, int y) { record(kLineTo, {word(y), word(x)}); }
    void polyline(const std::vector<std::array<int, 2>> &points)
    {
        std::vector<std::uint16_t> p = {word(static_cast<int>(points.size()))};
        for (const auto &point : points) {
            p.push_back(word(point[0]));
            p.push_back(word(point[1]));
        }
        record(kPolyline, p);
    }
    void textOut(int x, int y, const std::string &text)
    {
        std::vector<std::uint16_t> p = {word(static_cast<int>(text.size()))};
        bytes(p, text);
        p.push_back(word(y));
        p.push_back(word(x));
        record(kTextOut, p);
    }
    void extTextOut(int x, int y, const std::string &text)
    {
        std::vector<std::uint16_t> p = {word(y), word(x), word(static_cast<int>(text.size())), 0};
        bytes(p, text);
        record(kExtTextOut, p);
    }

    std::vector<std::uint8_t> finish()
    {
        record(kEof, {});
        const Frame frame{0, 0, kWidth, kHeight, kInch};
        return fileBytes(frame, static_cast<std::uint16_t>(objects_), largest_, records_);
    }

private:
    std::vector<std::uint16_t> records_;
    std::uint32_t largest_ = 0;
    int objects_ = 0;
};

int centre(int from, int to) { return (from + to) / 2; }

// Later records paint over earlier ones, so the fills come first, then the lines, then the texts.
// On false the writer holds a partial picture, which main drops.
bool drawTable(MetafileWriter &w)
{
    w.setWindowOrg(0, 0);
    w.setWindowExt(kWidth, kHeight);
    w.setBkMode(1); // transparent
    w.setTextColor(0, 0, 0);
    const int rule = w.createPen(0, 15, 0, 0, 0);
    const int noPen = w.createPen(5, 0, 0, 0, 0);
    const int header = w.createBrush(0, 255, 255, 204);
    const int data = w.createBrush(0, 255, 255, 255);
    const int headerFont = w.createFont(-170, 700, "Arial");
    const int dataFont = w.createFont(-180, 700, "Arial");

    // The cells, filled.
    w.select(noPen);
    w.select(header);
    w.rectangle(kCol[0], kRow[0], kCol[1], kRow[2]);
    w.rectangle(kCol[1], kRow[0], kCol[3], kRow[1]);
    w.rectangle(kCol[1], kRow[1], kCol[2], kRow[2]);
    w.rectangle(kCol[2], kRow[1], kCol[3], kRow[2]);
    w.select(data);
    for (std::size_t row = 2; row + 1 < kRow.size(); ++row)
        for (std::size_t col = 0; col + 1 < kCol.size(); ++col)
            w.rectangle(kCol[col], kRow[row], kCol[col + 1], kRow[row + 1]);

    // The rules: the outer frame, then the inner lines.
    w.select(rule);
    // The first corner is repeated because a polyline does not close itself.
    w.polyline({{kCol[0], kRow[0]}, {kCol[3], kRow[0]}, {kCol[3], kRow[6]}, {kCol[0], kRow[6]}, {kCol[0], kRow[0]}});
    // Starts at the second column edge, so the zone heading keeps its cell of two rows; the last
    // vertical line starts at kRow[1] for the like reason, leaving the heading over both limits
    // uncut.
    w.moveTo(kCol[1], kRow[1]);
    w.lineTo(kCol[3], kRow[1]);
    for (std::size_t row = 2; row <= 5; ++row) {
        w.moveTo(kCol[0], kRow[row]);
        w.lineTo(kCol[3], kRow[row]);
    }
    w.moveTo(kCol[1], kRow[0]);
    w.lineTo(kCol[1], kRow[6]);
    w.moveTo(kCol[2], kRow[1]);
    w.lineTo(kCol[2], kRow[6]);

    // The header texts, centred; two lines in a cell stand at a third and two thirds of it.
    w.select(headerFont);
    w.setTextAlign(kTaCenter | kTaBaseline);
    // Both offsets are baselines counted from the cell's top and go with header rows 590 high; a
    // change of kRow means checking them too.
    const auto twoLines = [&](int left, int right, int top, const char *upper, const char *lower) {
        w.textOut(centre(left, right), top + 260, upper);
        w.textOut(centre(left, right), top + 480, lower);
    };
    w.textOut(centre(kCol[0], kCol[1]), centre(kRow[0], kRow[2]) + 60, utf8ToCp1252("ZONAS DE APLICACIÓN").value());
    twoLines(kCol[1], kCol[3], kRow[0], "VALORES EXPRESADOS", "EN dB");
    twoLines(kCol[1], kCol[2], kRow[1], "HORARIO", "DIURNO");
    twoLines(kCol[2], kCol[3], kRow[1], "HORARIO", "NOCTURNO");

    // One row a zone: its name to the left, its two limits centred.
    w.select(dataFont);
    for (std::size_t zone = 0; zone < noise_level::kZoneLimits.size(); ++zone) {
        const auto &limit = noise_level::kZoneLimits[zone];
        // For the first zone the middle of 1180 and 1608 is 1394, plus 65 gives baseline 1459. The
        // shift down is needed because the text stands on this line instead of being centred on
        // it.
        const int baseline = centre(kRow[zone + 2], kRow[zone + 3]) + 65;
        const std::optional<std::string> name = utf8ToCp1252(limit.name);
        if (!name)
            return false;
        w.setTextAlign(kTaLeft | kTaBaseline);
        w.textOut(kCol[0] + 90, baseline, *name);
        w.setTextAlign(kTaCenter | kTaBaseline);
        w.extTextOut(centre(kCol[1], kCol[2]), baseline, std::to_string(limit.day));
        w.extTextOut(centre(kCol[2], kCol[3]), baseline, std::to_string(limit.night));
    }

    for (int object : {rule, noPen, header, data, headerFont, dataFont})
        w.remove(object);
    return true;
}

} // namespace

// Exit code 2 means wrong arguments, 1 a failed drawing or write, 0 success. Nothing is written
// until the whole table is drawn.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_zone_table <output.wmf>\n");
        return 2;
    }
    MetafileWriter writer;
    if (!drawTable(writer)) {
        std::fprintf(stderr, "make_zone_table: a zone name has a character outside Windows-1252\n");
        return 1;
    }
    return writeFile(argv[1], writer.finish()) ? 0 : 1;
}
