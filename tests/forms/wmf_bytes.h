#pragma once
// Builds small placeable metafiles word by word, for tests that need a file of a given shape.

#include "wmf_format.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace testing {

class WmfBytes {
public:
    // A record: its size in words is counted from its parameters unless given.
    WmfBytes &record(std::uint16_t function, std::initializer_list<std::uint16_t> params, long sizeWords = -1)
    {
        forms::wmf::appendRecord(records_, function, params.begin(), params.size(),
                                 sizeWords >= 0 ? std::optional(static_cast<std::uint32_t>(sizeWords)) : std::nullopt);
        return *this;
    }
    WmfBytes &record(std::uint16_t function, const std::vector<std::uint16_t> &params)
    {
        forms::wmf::appendRecord(records_, function, params.data(), params.size());
        return *this;
    }
    WmfBytes &eof() { return record(forms::wmf::kEof, {}); }
    WmfBytes &objects(std::uint16_t count)
    {
        objects_ = count;
        return *this;
    }
    WmfBytes &box(std::int16_t right, std::int16_t bottom)
    {
        right_ = right;
        bottom_ = bottom;
        return *this;
    }

    std::vector<std::uint8_t> bytes() const
    {
        return forms::wmf::fileBytes({0, 0, right_, bottom_, 1440}, objects_, 16, records_);
    }

private:
    std::vector<std::uint16_t> records_;
    std::uint16_t objects_ = 0;
    std::int16_t right_ = 100, bottom_ = 50;
};

// Hostile files, made here rather than kept as opaque bytes.

// The most objects a header can declare, 65 535 brushes, each made in the next free slot (a file of 917 kB);
// with `selectEach`, each is also selected after they are all made. Then the last brush, red, fills the
// frame's right half, so that a player that went through them all shows red there.
inline WmfBytes manyObjects(bool selectEach)
{
    constexpr std::uint16_t kCount = 65535;
    WmfBytes file;
    file.objects(kCount);
    for (std::uint32_t i = 0; i < kCount; ++i) {
        const bool last = i + 1 == kCount;
        file.record(forms::wmf::kCreateBrushIndirect, {0, static_cast<std::uint16_t>(last ? 0x00FF : 0x0000), 0, 0});
    }
    if (selectEach) {
        for (std::uint32_t i = 0; i < kCount; ++i)
            file.record(forms::wmf::kSelectObject, {static_cast<std::uint16_t>(i)});
    } else {
        file.record(forms::wmf::kSelectObject, {kCount - 1});
    }
    return file.record(forms::wmf::kRectangle, {50, 100, 0, 50}).eof();
}

// A font of 32 767 units and texts drawn with "update current position": 100 texts of 1000 "W" each move
// the position on by far more than an int holds, and a last one of 65 000 is more than Qt's own text layout
// measures without wrapping. After them a blue rectangle over the frame's left half.
inline WmfBytes hugeFontTexts()
{
    using namespace forms::wmf;
    WmfBytes file;
    file.objects(2)
        .record(kCreateFontIndirect, {32767, 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}) // Arial
        .record(kSelectObject, {0})
        .record(kSetTextAlign, {kTaUpdateCp | kTaBaseline, 0})
        .record(kSetBkMode, {2, 0}); // opaque: the text's box is filled too
    const auto text = [](std::size_t length) {
        std::vector<std::uint16_t> params = {static_cast<std::uint16_t>(length)};
        params.insert(params.end(), (length + 1) / 2, 0x5757); // "WW"
        params.insert(params.end(), {0, 0});                   // at 0,0: not used when the position moves
        return params;
    };
    for (int i = 0; i < 100; ++i)
        file.record(kTextOut, text(1000));
    file.record(kTextOut, text(65000));
    return file.record(kSetTextAlign, {0, 0})
        .record(kCreateBrushIndirect, {0, 0x0000, 0x00FF, 0})
        .record(kSelectObject, {1})
        .record(kRectangle, {50, 50, 0, 0})
        .eof();
}

} // namespace testing
