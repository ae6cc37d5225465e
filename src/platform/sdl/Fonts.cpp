/*
 * Finds the system's DejaVu Sans faces and a CJK fallback, then measures, shortens, wraps and
 * draws UTF-8 text with them through SDL_ttf. Text is decoded to code points and Shape splits it
 * into runs, each drawn by one font, so a line can mix scripts. Measuring, ellipsis and
 * rasterising share Shape, and so agree on widths. Open caches fonts by size and style over file
 * mappings kept per path, while Ellipsize keeps its own cache of shortened strings. Rasterise
 * yields white text whose alpha is the glyph coverage, and WithRing takes such a surface to put an
 * outline or shadow behind it.
 */
#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky::sdl {

namespace {

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The order of the candidates is the preference: the first regular file wins. An empty string
// means none was found, which the callers test with empty().
std::string FirstExisting(std::initializer_list<const char*> candidates) {
    for (const char* c : candidates)
        if (FileExists(c)) return c;
    return {};
}

// Where a line may break: after a space, and on either side of an ideograph (CJK text has no spaces).
bool IsIdeograph(char32_t c) {
    // Besides Han characters, the ranges take in kana and CJK punctuation (within the first),
    // Hangul syllables (0xAC00) and full-width forms (0xFF00), so a line may break around those
    // too.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// A space stays at the end of the word before it and an ideograph stands alone, so joining the
// tokens gives back the input: "ab 你好" becomes "ab ", "你", "好".
std::vector<std::u32string> Tokens(std::u32string_view s) {
    std::vector<std::u32string> out;
    std::u32string cur;
    for (char32_t c : s) {
        if (IsIdeograph(c)) {
            // The clear() matters: a moved-from string holds an unspecified value, and cur must
            // start the next token empty.
            if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
            out.emplace_back(1, c);
        } else {
            cur.push_back(c);
            if (c == U' ') out.push_back(std::move(cur)), cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

void TrimSpaces(std::u32string& s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    std::size_t lead = 0;
    while (lead < s.size() && s[lead] == U' ') ++lead;
    s.erase(0, lead);
}

}  // namespace

// Malformed input never stops the decoding: a bad lead byte, a sequence cut off by the end or a
// wrong continuation byte gives one U+FFFD, and decoding resumes at the very next byte. A lone E2
// 82 at the end therefore gives two of them.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: for three bytes 0x7F >> 3 is
        // 0x0F. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        i += ok ? len : 1;
    }
    return out;
}

// The inverse of the decoding above, picking the shortest form by range: 0x20AC lies below 0x10000
// and is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

FontFiles FontFiles::Find() {
    FontFiles f;
    f.regular = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               "/usr/share/fonts/TTF/DejaVuSans.ttf",
                               "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                               "/usr/local/share/fonts/DejaVuSans.ttf"});
    f.bold = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/local/share/fonts/DejaVuSans-Bold.ttf"});
    f.fallback = FirstExisting({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
                                "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"});
    // Open compares the two paths to tell that there is no real bold face, so they have to be
    // equal in that case.
    if (f.bold.empty()) f.bold = f.regular;  // synthetic bold below
    return f;
}

// A failure here is reported once and leaves the object usable: without a font the measuring gives
// 0 and Rasterise gives null.
FontLibrary::FontLibrary() : files_(FontFiles::Find()) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        std::fprintf(stderr, "skyhangar: text is not drawn: SDL_ttf failed to start (%s)\n", TTF_GetError());
    } else if (files_.regular.empty()) {
        std::fprintf(stderr,
                     "skyhangar: text is not drawn: no DejaVu Sans font found "
                     "(looked in /usr/share/fonts/truetype/dejavu and similar; install fonts-dejavu-core)\n");
    }
}

FontLibrary::~FontLibrary() {
    // This also has to come before the members are destroyed, since fonts opened from memory go on
    // reading glyphs out of the mapped files.
    fonts_.clear();  // fonts close before the library
    if (ttfReady_) TTF_Quit();
}

FontLibrary::MappedFile::~MappedFile() {
    if (data != nullptr) munmap(const_cast<void*>(data), size);
}

// Maps each path at most once, so all sizes and styles of a file share its bytes. A failure is
// remembered as a slot with null data and not tried again; Open then goes by the path.
const FontLibrary::MappedFile& FontLibrary::Mapped(const std::string& path) {
    auto& slot = mapped_[path];
    if (slot) return *slot;
    slot = std::make_unique<MappedFile>();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return *slot;  // opened from its path instead, which reports what is wrong
    struct stat st {};
    // An empty file cannot be mapped, and the upper bound keeps the size within the int that
    // SDL_RWFromConstMem takes.
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1LL << 30)) {
        void* at = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) slot->data = at, slot->size = std::size_t(st.st_size);
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    return *slot;
}

// Returns the cached font for this size and style, opening it on first use. The cache owns the
// font, so callers must not close it or keep the pointer for later: a clear of the cache ends it.
TTF_Font* FontLibrary::Open(int pixelSize, bool bold, bool fallback) {
    const auto key = std::make_tuple(pixelSize, bold, fallback);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second->font;
    if (fonts_.size() > 96) fonts_.clear();  // a window resized through many sizes; callers re-open
    auto owned = std::make_unique<FontPtr>();
    const std::string& path = fallback ? files_.fallback : bold ? files_.bold : files_.regular;
    if (ttfReady_ && !path.empty()) {
        const MappedFile& file = Mapped(path);
        if (file.data != nullptr) {
            // The 1 hands the stream to SDL_ttf, which closes it with the font or on failure; the
            // mapped bytes stay ours. From a .ttc collection this opens the first face.
            if (SDL_RWops* in = SDL_RWFromConstMem(file.data, static_cast<int>(file.size)))
                owned->font = TTF_OpenFontRW(in, 1, pixelSize);
        } else {
            owned->font = TTF_OpenFont(path.c_str(), pixelSize);
        }
        if (owned->font) {
            TTF_SetFontHinting(owned->font, TTF_HINTING_LIGHT);
            // The fallback has no bold face, and a bold request without a bold file gets it drawn.
            if (bold && (fallback || files_.bold == files_.regular)) TTF_SetFontStyle(owned->font, TTF_STYLE_BOLD);
        }
    }
    TTF_Font* f = owned->font;
    // A failed open is stored too, as a null font, so a missing or broken file is not tried again
    // on every call.
    fonts_.emplace(key, std::move(owned));
    return f;
}

// ASCII stays with the primary font without a lookup. A character that neither font has also goes
// to the primary, which draws its missing-glyph mark.
TTF_Font* FontLibrary::FontFor(char32_t c, TTF_Font* primary, TTF_Font* fallback) const {
    if (c < 0x80 || !fallback) return primary;
    if (TTF_GlyphIsProvided32(primary, c)) return primary;
    if (TTF_GlyphIsProvided32(fallback, c)) return fallback;
    return primary;
}

// Cuts the text into the longest stretches that share a font and adds up their widths. The inner
// loop takes at least one character, as its first test repeats the choice just made, so the outer
// loop always moves on. The primary font must not be null.
FontLibrary::Line FontLibrary::Shape(std::u32string_view text, TTF_Font* primary, TTF_Font* fallback) {
    Line line;
    for (std::size_t i = 0; i < text.size();) {
        TTF_Font* font = FontFor(text[i], primary, fallback);
        Run run{font, {}, 0};
        while (i < text.size() && FontFor(text[i], primary, fallback) == font) AppendUtf8(run.text, text[i++]);
        int h = 0;
        TTF_SizeUTF8(font, run.text.c_str(), &run.width, &h);
        line.width += run.width;
        line.runs.push_back(std::move(run));
    }
    return line;
}

// Measures the text as one line, without wrapping. Text that cannot be drawn, for want of a font
// or a positive size, counts as 0 wide.
int FontLibrary::LineWidth(std::string_view utf8, int pixelSize, bool bold) {
    if (!available() || utf8.empty() || pixelSize <= 0) return 0;
    TTF_Font* primary = Open(pixelSize, bold, false);
    if (!primary) return 0;
    TTF_Font* fallback = files_.fallback.empty() ? nullptr : Open(pixelSize, bold, true);
    return Shape(DecodeUtf8(utf8), primary, fallback).width;
}

// The result refers into the cache, so it holds only until a later call clears that; copy it to
// keep it longer. With no font to measure by, the text comes back uncut.
const std::string& FontLibrary::Ellipsize(std::string_view utf8, int pixelSize, bool bold, int widthPx) {
    if (auto it = ellipsized_.find(std::make_tuple(std::string(utf8), pixelSize, bold, widthPx)); it != ellipsized_.end())
        return it->second;
    if (ellipsized_.size() > 512) ellipsized_.clear();  // names come and go; what is drawn is measured again
    std::u32string all = DecodeUtf8(utf8);
    std::replace(all.begin(), all.end(), U'\n', U' ');
    std::string shown;
    // Encoded anew even when nothing is cut, because newlines have become spaces and malformed
    // bytes U+FFFD.
    for (char32_t c : all) AppendUtf8(shown, c);
    TTF_Font* primary = available() && pixelSize > 0 ? Open(pixelSize, bold, false) : nullptr;
    if (primary != nullptr) {
        TTF_Font* fallback = files_.fallback.empty() ? nullptr : Open(pixelSize, bold, true);
        if (Shape(all, primary, fallback).width > widthPx) {
            // The longest start of n characters that fits with the ellipsis after it.
            auto cut = [&all](std::size_t n) {
                // Spaces before the cut are dropped: five characters of "Anna Bell" give "Anna…",
                // not "Anna …".
                std::u32string s = all.substr(0, n);
                while (!s.empty() && s.back() == U' ') s.pop_back();
                return s + U'\u2026';
            };
            // Bisects between a length taken to fit and one known not to. With 10 characters of
            // which 6 fit, it tries 5 (fits), 7 (too long) and 6 (fits), and stops at 6. Length 0
            // is never measured, so a very narrow width still gets the bare ellipsis.
            std::size_t fits = 0, tooLong = all.size();
            while (tooLong - fits > 1) {
                const std::size_t mid = (fits + tooLong) / 2;
                if (Shape(cut(mid), primary, fallback).width <= widthPx) fits = mid;
                else tooLong = mid;
            }
            shown.clear();
            for (char32_t c : cut(fits)) AppendUtf8(shown, c);
        }
    }
    return ellipsized_.emplace(std::make_tuple(std::string(utf8), pixelSize, bold, widthPx), std::move(shown)).first->second;
}

// Returns null when there is nothing to see: no font, empty text, a size of zero or less, or only
// spaces. A wrapWidth of zero or less breaks at newlines alone.
SurfacePtr FontLibrary::Rasterise(std::string_view utf8, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    if (!available() || utf8.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* primary = Open(pixelSize, bold, false);
    if (!primary) return nullptr;
    TTF_Font* fallback = files_.fallback.empty() ? nullptr : Open(pixelSize, bold, true);

    // Lay out: paragraphs by newline, then greedy wrapping by tokens, then by characters for a
    // token wider than the whole line.
    std::vector<Line> lines;
    const std::u32string all = DecodeUtf8(utf8);
    std::size_t start = 0;
    // The <= lets a newline at the very end open one more, empty paragraph.
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string_view para(all.data() + start, end - start);
        if (wrapWidth <= 0) {
            lines.push_back(Shape(para, primary, fallback));
        } else {
            std::u32string cur;
            auto flush = [&] {
                TrimSpaces(cur);
                lines.push_back(Shape(cur, primary, fallback));
                cur.clear();
            };
            // Say each character is 10 pixels wide and wrapWidth is 50. "ab cd efghijk" fills the
            // first line with "ab cd", then the last word, 70 wide, is split into "efghi" and
            // "jk".
            for (std::u32string& token : Tokens(para)) {
                std::u32string trial = cur + token;
                // Measured without its outer spaces, so the space after a word never pushes that
                // word to the next line; cur keeps the space for the word that may follow.
                std::u32string trimmed = trial;
                TrimSpaces(trimmed);
                if (Shape(trimmed, primary, fallback).width <= wrapWidth) {
                    cur = std::move(trial);
                    continue;
                }
                if (!cur.empty()) flush();
                std::u32string t = token;
                TrimSpaces(t);
                if (Shape(t, primary, fallback).width <= wrapWidth) {
                    cur = std::move(token);
                    continue;
                }
                for (char32_t c : token) {  // one long word: break between characters
                    std::u32string next = cur + c;
                    // The check on cur lets a single character wider than the line stand alone
                    // instead of flushing empty lines. Such a line is wider than wrapWidth, and
                    // the surface grows with it.
                    if (!cur.empty() && Shape(next, primary, fallback).width > wrapWidth) {
                        flush();
                        next = std::u32string(1, c);
                    }
                    cur = std::move(next);
                }
            }
            if (!cur.empty() || lines.empty()) flush();
        }
        start = end + 1;
    }

    int ascent = TTF_FontAscent(primary);
    int lineSkip = TTF_FontLineSkip(primary);
    int width = 1;
    bool anyGlyph = false;
    for (const Line& l : lines) {
        width = std::max(width, l.width);
        for (const Run& r : l.runs) {
            // One ascent and one line skip, the largest among the fonts used, serve every line, so
            // lines are evenly spaced even when just one of them needs the fallback.
            ascent = std::max(ascent, TTF_FontAscent(r.font));
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(r.font));
            anyGlyph = anyGlyph || r.text.find_first_not_of(' ') != std::string::npos;
        }
    }
    if (!anyGlyph) return nullptr;
    const int height = lineSkip * static_cast<int>(lines.size());
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) return nullptr;
    // Transparent, yet white: scaling with a linear filter then does not darken the glyphs' edges.
    SDL_FillRect(block.get(), nullptr, 0x00FFFFFF);

    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Lines are aligned within the widest line, not within wrapWidth. With a block 200 wide, a
        // line of 80 starts at 0, 60 or 120 for left, centre and right.
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - l.width : (width - l.width) / 2;
        const int top = static_cast<int>(li) * lineSkip;
        for (const Run& r : l.runs) {
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white));
            if (glyphs) {
                SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (argb) {
                    // Runs may overhang each other by a pixel: keep the stronger coverage.
                    const int y0 = top + ascent - TTF_FontAscent(r.font);
                    for (int y = 0; y < argb->h; ++y) {
                        const int dy = y0 + y;
                        if (dy < 0 || dy >= height) continue;
                        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + dy * block->pitch);
                        for (int gx = 0; gx < argb->w; ++gx) {
                            const int dx = x + gx;
                            if (dx < 0 || dx >= width) continue;
                            const Uint32 a = src[gx] >> 24;
                            if (a > (dst[dx] >> 24)) dst[dx] = (a << 24) | 0x00FFFFFF;
                        }
                    }
                }
            }
            // Advances even when the run could not be drawn, so the runs after it keep the places
            // they were measured for.
            x += r.width;
        }
    }
    return block;
}

// Makes a larger copy of the text with the ring behind it, moved by dx and dy in pixels (positive
// dy is down). The surface stays null if the text is not ARGB8888, the radius is negative or the
// allocation fails.
RingedText WithRing(const SDL_Surface& text, int radius, int dx, int dy, SDL_Color ring) {
    RingedText out;
    if (text.format->format != SDL_PIXELFORMAT_ARGB8888 || radius < 0) return out;
    // The same margin on all four sides holds the ring wherever it moves: radius 2 moved by (2,
    // -3) gives 5, so a 100 x 40 text becomes 110 x 50. The text itself starts at (pad, pad) in
    // the copy.
    const int pad = radius + std::max(std::abs(dx), std::abs(dy));
    const int w = text.w + 2 * pad, h = text.h + 2 * pad;
    out.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out.surface) return out;
    out.pad = pad;
    auto glyphAt = [&](int x, int y) -> Uint32 {  // in the grown copy's coordinates
        x -= pad, y -= pad;
        // Reading outside the text gives a transparent pixel, which lets the disc reach over the
        // edges.
        if (x < 0 || y < 0 || x >= text.w || y >= text.h) return 0;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text.pixels) + y * text.pitch)[x];
    };
    // The ring's coverage: the glyphs' coverage spread over a disc, its rim softened by a pixel.
    struct Tap {
        int x, y;
        float weight;
    };
    std::vector<Tap> disc;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            // For radius 2, a tap at (1, 1) has full weight, (2, 0) gets 0.5, (2, 1) about 0.26,
            // and (2, 2) falls outside and is dropped.
            const float weight = std::clamp(float(radius) + 0.5f - std::sqrt(float(x * x + y * y)), 0.0f, 1.0f);
            if (weight > 0) disc.push_back({x, y, weight});
        }
    const float ringAlpha = ring.a / 255.0f;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.surface->pixels) + y * out.surface->pitch);
        for (int x = 0; x < w; ++x) {
            float cover = 0;
            for (const Tap& t : disc) {
                // Takes the strongest tap, not the sum, so overlapping strokes do not thicken the
                // rim. Subtracting dx and dy from the place read moves the ring the opposite way,
                // by +dx and +dy.
                cover = std::max(cover, float(glyphAt(x - dx + t.x, y - dy + t.y) >> 24) / 255.0f * t.weight);
                if (cover >= 1) break;
            }
            // Applied after the loop, so that a translucent ring can still leave it early at full
            // coverage.
            cover *= ringAlpha;
            const Uint32 glyph = glyphAt(x, y);
            const float a = float(glyph >> 24) / 255.0f;
            // The glyph over the ring, straight alpha.
            const float total = a + cover * (1 - a);
            // Avoids dividing by zero below; the empty pixel keeps the ring's colour so that
            // filtering blends the rim towards that and not towards black.
            if (total <= 0) {
                row[x] = 0x00000000u | (Uint32(ring.r) << 16) | (Uint32(ring.g) << 8) | ring.b;
                continue;
            }
            auto channel = [&](int shift, Uint8 ringValue) {
                const float g = float((glyph >> shift) & 0xFF);
                // Divides by the total because the colour is stored unmultiplied. A white glyph
                // pixel of half coverage over a full ring of value 22 gives about 139.
                return Uint32(std::lround((g * a + ringValue * cover * (1 - a)) / total));
            };
            row[x] = (Uint32(std::lround(total * 255)) << 24) | (channel(16, ring.r) << 16) | (channel(8, ring.g) << 8) |
                     channel(0, ring.b);
        }
    }
    return out;
}

}  // namespace sky::sdl
