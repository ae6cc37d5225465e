#pragma once
// A small PNG encoder for screenshots and contact sheets: 8-bit RGBA, no filtering, the image data in
// stored (uncompressed) deflate blocks. Files are larger than a compressing encoder's but every
// viewer reads them and the encoder needs no library.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/Bitmap.h"

namespace sky::art {

std::vector<std::uint8_t> EncodePng(const Bitmap& image);  // empty for an empty bitmap

// Writes the encoded picture; false when the bitmap is empty or the file cannot be written completely.
bool WritePng(const std::filesystem::path& file, const Bitmap& image);

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

}  // namespace sky::art
