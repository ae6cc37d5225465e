/*
 * Turns bitmaps into PNG bytes and back through libpng's simplified API, with the file functions
 * wrapped around the in-memory ones. Pixels cross as tightly packed 8-bit RGBA, so the bitmap's
 * own storage is handed over directly. Encoding signals failure with an empty vector, reading with
 * false and a message.
 */
#include "scene/art/Png.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace sky::art {

static_assert(sizeof(Rgba) == 4, "a bitmap's pixels are handed to libpng as RGBA bytes");

namespace {

png_image RgbaImage(int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& image) {
    // libpng reads width * height pixels from a raw pointer, so a pixel count that disagrees is
    // refused.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) return {};
    png_image png = RgbaImage(image.width, image.height);
    const void* pixels = image.pixels.data();
    // A buffer as large as the picture could ever need, then one compression into it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels, 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    // The write replaced size with the real byte count, so the unused tail goes.
    out.resize(size);
    return out;
}

bool WritePng(const std::filesystem::path& file, const Bitmap& image) {
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a late write error still shows in the result.
    out.close();
    return bool(out);
}

bool DecodePng(std::span<const std::uint8_t> bytes, Bitmap& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // Beginning the read set format from the file; overriding it makes libpng convert other
    // layouts to RGBA.
    png.format = PNG_FORMAT_RGBA;
    Bitmap read(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, read.pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // Assigned only after a full decode, so a failure leaves the caller's bitmap untouched.
    image = std::move(read);
    return true;
}

bool ReadPng(const std::filesystem::path& file, Bitmap& image, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, image, error);
}

}  // namespace sky::art
