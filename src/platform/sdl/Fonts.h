#pragma once
// The game's fonts: DejaVu Sans (regular and bold) with a CJK fallback for texts such as "锁 lv".
// Fonts are found by a short list of well-known paths, opened per pixel size on first use, and a
// text is laid out in runs of characters per font, wrapped to a width and rasterised once into a
// white-on-transparent surface that the renderer tints.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace sky::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The font files this machine has, by role; an empty path means none was found.
struct FontFiles {
    std::string regular, bold, fallback;
    static FontFiles Find();  // searches the candidate paths in order
};

enum class TextAlign { Left, Center, Right };

class FontLibrary {
public:
    FontLibrary();  // initialises SDL_ttf (reference counted) and finds the files
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available() const { return ttfReady_ && !files_.regular.empty(); }
    const FontFiles& files() const { return files_; }

    // The text laid out in lines no wider than wrapWidth pixels (0: no wrapping), each line aligned
    // in the block; glyphs white, everything else transparent white. Null for empty text or no font.
    SurfacePtr Rasterise(std::string_view utf8, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    // The width in pixels of the text laid out on one line (0 for empty text or no font).
    int LineWidth(std::string_view utf8, int pixelSize, bool bold);
    // The text as one line no wider than widthPx: itself when it fits, else its longest start that
    // fits with "…" after it, cut between whole characters (never inside one) and with the spaces
    // before the "…" dropped; just "…" when not even one character fits. Line breaks count as
    // spaces. Remembered per (text, size, weight, width), so a name drawn every frame is measured once.
    const std::string& Ellipsize(std::string_view utf8, int pixelSize, bool bold, int widthPx);

private:
    struct FontPtr {
        TTF_Font* font = nullptr;
        ~FontPtr() { if (font) TTF_CloseFont(font); }
        FontPtr() = default;
        FontPtr(const FontPtr&) = delete;
        FontPtr& operator=(const FontPtr&) = delete;
    };
    struct Run {
        TTF_Font* font;
        std::string text;
        int width;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    TTF_Font* Open(int pixelSize, bool bold, bool fallback);
    TTF_Font* FontFor(char32_t c, TTF_Font* primary, TTF_Font* fallback) const;
    Line Shape(std::u32string_view text, TTF_Font* primary, TTF_Font* fallback);

    // A font file mapped into memory once, for every size opened from it: opening a size then reads
    // no file, and the pages are the system's file cache, shared and read only as glyphs need them.
    struct MappedFile {
        const void* data = nullptr;
        std::size_t size = 0;
        MappedFile() = default;
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        ~MappedFile();
    };
    const MappedFile& Mapped(const std::string& path);

    bool ttfReady_ = false;
    FontFiles files_;
    std::map<std::string, std::unique_ptr<MappedFile>> mapped_;  // declared before fonts_: outlives them
    // (pixel size, bold, fallback) -> open font; a missing file is remembered as null.
    std::map<std::tuple<int, bool, bool>, std::unique_ptr<FontPtr>> fonts_;
    // (text, pixel size, bold, width) -> the line Ellipsize gave for it.
    std::map<std::tuple<std::string, int, bool, int>, std::string, std::less<>> ellipsized_;
};

// A text surface (ARGB8888, coloured glyphs, straight alpha) ringed for reading on any background:
// a copy grown by `pad` pixels on every side (pad = radius + the larger of |dx| and |dy|) with the
// glyphs drawn over a ring `radius` pixels wide in `ring`'s colour, the ring moved by (dx, dy) pixels
// (y down; (0, 0) is an outline, down-right a drop shadow). Null when the copy cannot be made.
struct RingedText {
    SurfacePtr surface;
    int pad = 0;
};
RingedText WithRing(const SDL_Surface& text, int radius, int dx, int dy, SDL_Color ring);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace sky::sdl
