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

} // namespace testing
