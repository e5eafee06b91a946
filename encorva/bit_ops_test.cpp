/*
 * Checks BitOps::BitRot against a table that includes counts of 8 and above, zero and negative
 * counts, an unnamed direction code, and numbers outside 0..255.
 */
#include "encorva/bit_ops.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

struct Row {
    std::int16_t direction;
    std::int16_t positions;
    std::int16_t number;
    std::int16_t result;
};

// Worked row: 0b00001101 rotated right by 3 moves its low bits 101 to the top and gives
// 0b10100001. A count of 9 acts like 1, since only the remainder after 8 counts.
TEST(BitOps, RotatesEightBitsWithSaturation) {
    const Row rows[] = {
        {BitOps::BRight, 1, 0b00000001, 0b10000000},
        {BitOps::BRight, 3, 0b00001101, 0b10100001},
        {BitOps::BLeft, 1, 0b10000000, 0b00000001},
        {BitOps::BLeft, 6, 0b00001010, 0b10000010},
        {BitOps::BRight, 8, 0x5A, 0x5A},
        {BitOps::BRight, 9, 0x01, 0x80},
        {BitOps::BRight, 0, 0x5A, 0x5A},
        {BitOps::BRight, -3, 0x5A, 0x5A},
        // Any direction code other than BRight rotates left.
        {7, 1, 0x80, 0x01},
        // 255 and above saturate; negative numbers read as 0.
        {BitOps::BRight, 3, 255, 255},
        {BitOps::BRight, 3, 256, 255},
        {BitOps::BLeft, 5, 32767, 255},
        {BitOps::BRight, 3, -1, 0},
        {BitOps::BLeft, 3, -32768, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BitOps::BitRot(row.direction, row.positions, row.number), row.result)
            << "direction " << row.direction << " positions " << row.positions << " number "
            << row.number;
    }
}

}  // namespace
}  // namespace paloma
