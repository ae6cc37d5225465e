/*
 * Packs a bitmap's pixels with zlib, unpacks them on demand, and works out which part of a picture
 * is opaque. The shape is computed while packing, so it can be read without unpacking.
 */
#include "platform/Bitmap.h"

#include <zlib.h>

#include "platform/OpaqueShape.h"

namespace sky {

PackedBitmap PackedBitmap::Of(const Bitmap& bitmap) {
    PackedBitmap packed;
    // A pixel count that disagrees with the width and height gives an empty result, since ShapeOf
    // indexes by those dimensions.
    if (bitmap.empty() || bitmap.pixels.size() != std::size_t(bitmap.width) * bitmap.height) return packed;
    const uLong size = static_cast<uLong>(bitmap.pixels.size() * sizeof(Rgba));
    uLongf length = compressBound(size);
    packed.bytes.resize(length);
    // The fastest level: the art is packed as it is painted, and unpacked when it is first drawn.
    if (compress2(packed.bytes.data(), &length, reinterpret_cast<const Bytef*>(bitmap.pixels.data()), size, 1) != Z_OK)
        return PackedBitmap{};
    // The buffer was sized for the worst case; compress2 has since put the real length in
    // `length`.
    packed.bytes.resize(length);
    packed.bytes.shrink_to_fit();
    packed.width = bitmap.width;
    packed.height = bitmap.height;
    packed.shape = ShapeOf(bitmap);
    return packed;
}

// Damaged data, or data of another length than the dimensions call for, gives an empty bitmap and
// never a partly filled one.
Bitmap PackedBitmap::Unpack() const {
    if (empty()) return {};
    Bitmap out(width, height);
    const uLongf size = static_cast<uLongf>(out.pixels.size() * sizeof(Rgba));
    uLongf length = size;
    if (uncompress(reinterpret_cast<Bytef*>(out.pixels.data()), &length, bytes.data(), static_cast<uLong>(bytes.size())) !=
            Z_OK ||
        length != size)
        return {};
    return out;
}

OpaqueShape ShapeOf(const Bitmap& bitmap) {
    OpaqueShape shape;
    // Only alpha 255 counts as opaque; a single pixel at 254 makes this false.
    shape.opaque = std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](const Rgba& p) { return p.a == 255; });
    shape.core = OpaqueCrossOf([&](int x, int y) { return bitmap.pixels[std::size_t(y) * bitmap.width + x].a == 255; },
                               bitmap.width, bitmap.height);
    return shape;
}

}  // namespace sky
