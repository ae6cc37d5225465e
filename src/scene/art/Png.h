#pragma once
// PNG files for screenshots and contact sheets, through libpng: 8-bit RGBA, compressed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace sky::art {

std::vector<std::uint8_t> EncodePng(const Bitmap& image);  // empty for an empty bitmap

// Writes the encoded picture; false when the bitmap is empty or the file cannot be written completely.
bool WritePng(const std::filesystem::path& file, const Bitmap& image);

// Reads any PNG into straight RGBA; false (with libpng's reason in `error`) for bytes that are not one.
bool DecodePng(std::span<const std::uint8_t> bytes, Bitmap& image, std::string& error);
bool ReadPng(const std::filesystem::path& file, Bitmap& image, std::string& error);

}  // namespace sky::art
