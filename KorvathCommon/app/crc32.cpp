/*
 * Computes the CRC-32 that the buffers store: a 256-entry table, built on first use, drives a
 * byte-at-a-time update.
 */
#include "app/crc32.h"

#include <array>

namespace {
// Each entry is the byte placed in the top 8 bits and reduced bit by bit, most significant first,
// by polynomial 0x04C11DB7.
std::array<uint32_t, 256> InitCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t x = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            x = (x & 0x80000000u) != 0 ? (x << 1) ^ 0x04C11DB7u : x << 1;
        }
        table[i] = x;
    }
    return table;
}

} // namespace

// The seed is the starting value, with no bit reflection and no final inversion: seed 0 over zero
// bytes stays 0.
uint32_t UpdateCrc32(uint32_t crc, const uint8_t* bytes, int count) {
    // Built once, on first use.
    static const std::array<uint32_t, 256> table = InitCrcTable();
    for (int i = 0; i < count; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFF];
    }
    return crc;
}
