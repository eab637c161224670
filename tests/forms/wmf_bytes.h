#pragma once
// Builds small placeable metafiles word by word, for tests that need a file of a given shape.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testing {

class WmfBytes {
public:
    // A record: its size in words is counted from its parameters unless given.
    WmfBytes &record(std::uint16_t function, std::initializer_list<std::uint16_t> params, long sizeWords = -1)
    {
        const auto size = static_cast<std::uint32_t>(sizeWords >= 0 ? sizeWords : static_cast<long>(3 + params.size()));
        records_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
        records_.push_back(static_cast<std::uint16_t>(size >> 16));
        records_.push_back(function);
        records_.insert(records_.end(), params);
        return *this;
    }
    WmfBytes &eof() { return record(0x0000, {}); }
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
        std::vector<std::uint16_t> words = {0xCDD7, 0x9AC6, 0, 0, 0, static_cast<std::uint16_t>(right_),
                                            static_cast<std::uint16_t>(bottom_), 1440, 0, 0};
        std::uint16_t sum = 0;
        for (std::uint16_t w : words)
            sum ^= w;
        words.push_back(sum);
        const auto total = static_cast<std::uint32_t>(9 + records_.size());
        words.insert(words.end(), {1, 9, 0x0300, static_cast<std::uint16_t>(total & 0xFFFF),
                                   static_cast<std::uint16_t>(total >> 16), objects_, 16, 0, 0});
        words.insert(words.end(), records_.begin(), records_.end());
        std::vector<std::uint8_t> out;
        for (std::uint16_t w : words) {
            out.push_back(static_cast<std::uint8_t>(w & 0xFF));
            out.push_back(static_cast<std::uint8_t>(w >> 8));
        }
        return out;
    }

private:
    std::vector<std::uint16_t> records_;
    std::uint16_t objects_ = 0;
    std::int16_t right_ = 100, bottom_ = 50;
};

} // namespace testing
