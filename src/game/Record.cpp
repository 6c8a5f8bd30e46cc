#include "Game.h"

#include <cstdint>
#include <fstream>

// The record file holds one signed 32-bit number, least significant byte first, whatever the
// host's byte order. Bytes after the first four are neither read nor touched.
namespace {
const char* const recordFileName = "record.mvr";
}

void Game::loadRecord() {
    // Input with append creates a missing file empty and never truncates an existing one.
    std::fstream io(recordFileName, std::ios_base::in | std::ios_base::app | std::ios_base::binary);
    if (!io.is_open())
        return;
    io.seekg(0, std::ios_base::beg);
    unsigned char bytes[4];
    io.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    // A short file replaces only as many low-order bytes as it holds.
    auto value = static_cast<std::uint32_t>(snake.record);
    for (std::streamsize i = 0; i < io.gcount(); ++i) {
        const unsigned shift = 8 * static_cast<unsigned>(i);
        value = (value & ~(0xFFu << shift)) | (std::uint32_t{bytes[i]} << shift);
    }
    snake.record = static_cast<std::int32_t>(value);
}

void Game::saveRecord() {
    loadRecord();
    if (!(snake.record < snake.score))
        return;
    // Read-and-update: the file exists by now, nothing is truncated, the position is at 0.
    std::fstream io(recordFileName, std::ios_base::in | std::ios_base::out | std::ios_base::binary);
    if (!io.is_open())
        return;
    const auto value = static_cast<std::uint32_t>(snake.score);
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF),
                           static_cast<char>((value >> 24) & 0xFF)};
    io.write(bytes, sizeof bytes);
}
