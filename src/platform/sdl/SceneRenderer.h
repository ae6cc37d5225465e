#pragma once
// Draws a scene with an SDL renderer, in canvas sort order: the window and the offscreen picture
// use this same class. Sprites become textures once (per resource), texts are rasterised once per
// (text, pixel size, boldness, wrap width, alignment) and tinted when drawn; textures of texts not
// drawn for a while are let go.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/TrailPainter.h"

namespace sky {
class Scene;
class Image;
class Text;
class Slider;
class ParticleSystem;
}  // namespace sky

namespace sky::sdl {

struct ServiceOverlay;

// While a software renderer records a frame (see SceneRenderer::Step), textures let go are kept
// until its steps have run: a step recorded earlier in the frame may still copy from them.
struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// The fully opaque middle of a picture as a cross of two rectangles: `tall` spans at least the
// rows of `wide`, `wide` at least the columns of `tall` (the inside of a rounded panel, less its
// corners). Both are empty when there is none; they are the same when one rectangle is all.
struct OpaqueArea {
    SDL_Rect tall{0, 0, 0, 0};
    SDL_Rect wide{0, 0, 0, 0};
};

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One whole picture at the renderer's output size: bars and canvas cleared, the scene's active
    // objects drawn, then the services' overlay when one is given. Does not present.
    void Draw(Scene& scene, const ServiceOverlay* overlay = nullptr);

    // Drawing in canvas units, for the overlay; valid during Draw.
    void FillRect(Vec2 centre, Vec2 size, Color color);
    void DrawText(std::string_view text, Vec2 centre, Vec2 size, int fontSize, Color color,
                  TextAlign align = TextAlign::Center, bool bold = false);
    const CanvasView& view() const { return view_; }
    bool hasFonts() const { return fonts_.available(); }

    // The baked-sprite cache, counted since the renderer was made: for benchmarks and tests.
    struct BakeStats {
        long bakes = 0;      // copies made
        long evictions = 0;  // copies let go to stay in the budget
        long putOff = 0;     // requests left unfinished for a later frame, the frame's share of baking used up
        std::size_t entries = 0, bytes = 0;
    };
    BakeStats bakeStats() const { return {bakes_, evictions_, bakesPutOff_, baked_.size(), bakedBytes_}; }
    // A one-off picture (a screenshot) makes every baked copy it asks for at once; a renderer that
    // draws frame after frame spreads large ones over several frames (the default).
    void SetSpreadBakes(bool spread) { spreadBakes_ = spread; }

    // A target that keeps its pixels from one picture to the next is drawn again only where
    // something changed since the last picture; off, every picture is drawn whole. On from the start
    // with SDL's software renderer, whose target is a surface that holds its picture (an offscreen
    // one, or a window's own buffer); a renderer that swaps buffers never draws in part.
    void SetTargetKeepsPixels(bool keeps) { keepsPixels_ = keeps, stepsValid_ = false; }
    // The target lost what it held (a window's buffer made again): the next picture is drawn whole.
    void ForgetTargetPixels() { stepsValid_ = false; }
    // The last picture's share of the output drawn again, 0 to 1: for benchmarks and tests.
    double redrawnShare() const { return redrawnShare_; }

    // The textures made so far for pictures and texts (and not let go since).
    struct TextureStats {
        std::size_t sprites = 0, texts = 0;
        std::size_t spriteBytes = 0, textBytes = 0;  // their pixels, four bytes each
    };
    TextureStats textureStats() const;

private:
    // With the software renderer the texture is a streaming one: baking reads its pixels in place,
    // so no second copy of them is kept.
    struct SpriteTexture {
        TexturePtr texture;
        int width = 0, height = 0;
        bool opaque = false;           // no pixel lets anything through
        long id = 0;                   // names this texture in the baked cache
        OpaqueArea core;               // copied without blending
    };
    // What a quad shows: a part of a texture, or nothing for a plain fill.
    struct QuadSource {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{0, 0, 0, 0};
        bool opaque = false;
        const SpriteTexture* sprite = nullptr;
        bool unmade = false;  // while planning: a picture whose texture is not made yet
    };
    // A sprite already scaled, turned and tinted to its exact pixels, so that the software renderer
    // only copies it (its own scaled and turned copies are slow and alias).
    struct BakeKey {
        long sprite;
        int srcX, srcW, width, height, angle;
        bool mirrored;
        Uint32 tint;
        auto operator<=>(const BakeKey&) const = default;
    };
    // A turned copy (an airplane's heading: there are ninety per airplane on the track) keeps only
    // its rows' inked runs, deflated, and is put back together in a texture of its own when drawn. A
    // row has more than one run where a few clear pixels part them (a ring's hollow, the gap between
    // wing and tail).
    struct PackedRun {
        std::uint16_t from = 0, count = 0;  // the inked columns [from, from + count) of the kept part
        std::uint32_t at = 0;               // where they start among the inked pixels
    };
    // Only the part with any ink is kept (the turned copy's clear corners would be most of it); it
    // is drawn where it lies in the whole copy, which changes no pixel.
    struct Baked {
        TexturePtr texture;  // the kept part; null when it is packed
        int width = 0, height = 0;  // the whole copy
        long lastUsed = 0;
        OpaqueArea core;  // in the whole copy
        SDL_Rect kept{0, 0, 0, 0};  // the part of the whole copy the texture holds
        // Packed: row y's runs are runs[rows[y]] up to runs[rows[y + 1]]; the runs' pixels one
        // after another, `inkedCount` of them, in `inkBytes`: deflated where that at least halves
        // them (a soft glow, a ring), else as they are. Inflating costs tens of microseconds a copy,
        // paid each time an airplane turns to a heading, so a copy that deflates poorly (an
        // airplane's detailed paint) is not worth it.
        std::vector<std::uint32_t> rows;
        std::vector<PackedRun> runs;
        std::vector<std::uint8_t> inkBytes;
        std::uint32_t inkedCount = 0;
        bool inkDeflated = false;
        std::size_t bytes = 0;
        bool shown = false;  // drawn since it was made, not only made ahead
        std::uint64_t serial = 0;  // names these pixels: no two copies made share one
    };
    // Packs `ink`, the kept part's pixels, into the copy's runs.
    static void PackRuns(Baked& baked, const std::vector<Uint32>& ink);
    static constexpr int kLargestPacked = 512;  // the largest packed copy, across and down
    // Copies put back together are kept while they are drawn: an airplane keeps a heading for a few
    // frames, and a redrawn area draws a copy again in pieces. Past kUnpackedBytes the least
    // recently drawn go (never one drawn in this frame).
    struct UnpackedCopy {
        TexturePtr texture;
        long lastUsed = 0;
        std::size_t bytes = 0;
    };
    std::unordered_map<std::uint64_t, UnpackedCopy> unpacked_;  // by the copy's serial
    std::size_t unpackedBytes_ = 0;
    static constexpr std::size_t kUnpackedBytes = std::size_t(3) << 18;  // 768 KiB: every flyer's heading
    std::vector<Uint32> scratchPixels_, scratchInked_;
    // One inflater for every packed copy, reset for each (made once: no allocation per copy).
    struct Inflater;
    struct InflaterDeleter {
        void operator()(Inflater* inflater) const;
    };
    std::unique_ptr<Inflater, InflaterDeleter> inflater_;
    // The kept part's pixels in a texture; null when there is none.
    SDL_Texture* Unpacked(const Baked& baked);
    struct TextTexture {
        TexturePtr texture;
        int width = 0, height = 0;
        int pad = 0;  // pixels of outline round the text block on every side, within width and height
        long lastUsed = 0;
        SDL_Rect core{0, 0, 0, 0};
    };
    // The object's local rectangle [x0,x1] x [y0,y1] (y up) through `world`, textured with the
    // source rectangle of `texture` or filled when there is none.
    void DrawQuad(const QuadSource& source, float x0, float y0, float x1, float y1, const Affine& world, Color tint);
    void FillPixels(const SDL_Rect& r, SDL_Color c);
    // A same-size copy; its opaque core (texture coordinates) skips blending when fully visible.
    // `packed`: the copy's pixels are to be put back into the scratch texture first.
    void CopyWithCore(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const OpaqueArea& core,
                      SDL_Color mod, const Baked* packed = nullptr);
    // A baked copy drawn same size with its whole copy at `whole`.
    void CopyBaked(const Baked& baked, const SDL_Rect& whole, Uint8 alpha);
    // The baked copy already made for these, without counting a request; null when there is none.
    const Baked* FindBaked(const SpriteTexture& sprite, const SDL_Rect& src, float texelW, float texelH, int angle,
                           bool mirrored, SDL_Color tint) const;
    // `ahead`: for a hidden draw, whose copy is made ahead of its showing. That keeps no copy from
    // being let go, and a copy let go while only ever wanted ahead is not made ahead again.
    const Baked* Bake(const SpriteTexture& sprite, const SDL_Rect& src, float texelW, float texelH, int angle,
                      bool mirrored, SDL_Color tint, bool ahead = false);
    // Occlusion, for the software renderer: a first pass over the frame only notes the pixels each
    // draw may touch and the pixels it paints fully opaque; the second pass then skips draws that a
    // later opaque one covers entirely, and leaves out the covered parts of unscaled copies and fills.
    void DrawScene(Scene& scene, const ServiceOverlay* overlay);
    // Trails draw beneath every airplane: within a sort order, every trail moves to just before the
    // first object that carries one (a trail's owner), keeping their own order.
    void LayTrailsUnderOwners();
    // While planning: notes the pixels draw `index` may touch and those it paints opaque.
    void Plan(std::size_t index, const SDL_Rect& bounds, const SDL_Rect& opaque,
              const SDL_Rect& opaqueToo = SDL_Rect{0, 0, 0, 0});
    void FindHidden();
    // The parts of `r` not covered by opaque draws from coverFrom_ on, disjoint; at most kMaxParts.
    static constexpr int kMaxParts = 16;
    int VisibleParts(const SDL_Rect& r, SDL_Rect* parts) const;
    void DrawObject(Scene& scene, Object& object);
    void DrawImage(Scene& scene, Object& object, const Image& image);
    void DrawTextComponent(Object& object, const Text& text);
    void DrawSlider(Object& object, const Slider& slider);
    void DrawTrail(Scene& scene, const TrailRenderer& trail);
    void DrawParticles(Object& object, const ParticleSystem& particles);
    // The text's texture, or null when it draws nothing.
    // With `unmade` given, a text not rasterised yet is not made: `*unmade` is set and null returned.
    const TextTexture* TextFor(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align,
                               SDL_Color color, const SDL_Color* bottomColor = nullptr,
                               const Text* outlined = nullptr, bool* unmade = nullptr);
    // The pixel size a shrink-to-fit text is drawn at: `pixelSize` when its one line fits `widthPx`,
    // else the largest smaller one that does, but not below `minPixelSize`. Without `mayMeasure`, a
    // text never measured at full size is not measured: none is returned.
    std::optional<int> FittedPixelSize(std::string_view text, int pixelSize, int minPixelSize, bool bold, int widthPx,
                                       TextAlign align, SDL_Color color, const SDL_Color* bottomColor,
                                       bool mayMeasure = true);
    // How a one-line text wider than its rect is cut: not at all (wrapped text), keeping its start,
    // or keeping its end (a field being typed into).
    enum class TextCut { None, KeepStart, KeepEnd };
    // Lays a text block into a local rectangle: aligned across, centred along, cut at the rect.
    // Returns the local x where the drawn text ends on the right.
    float DrawTextBlock(const TextTexture& t, float halfW, float halfH, int fontSize, TextAlign align,
                        const Affine& world, Color color, TextCut cut = TextCut::None);
    SpriteTexture* TextureFor(Resources& resources, std::string_view key, const Resources::SpriteInfo& info);
    // Textures and text rasters are made only for draws that show: while planning, a picture is
    // planned from its size and opaque parts (found from the painted pixels, no texture made yet) and
    // a text not rasterised yet as able to touch the whole canvas; a draw found hidden makes none.
    // Pictures are known by the resources' number for them and planned from the shape the resources
    // know (found when painted), so that no pixels are needed until a texture is made, and none kept
    // after.
    SpriteTexture& KnownSprite(const Resources::SpriteInfo& info);  // its texture may be null
    // Hidden draws still get their texture or text raster made ahead, a few a frame, so that what a
    // page covers (the hangar under the start page) shows without a long frame when the page goes.
    static constexpr int kWarmUpsPerFrame = 4;
    bool TakeWarmUp();
    long warmUpFrame_ = 0;
    int warmUps_ = 0;
    SpriteTexture SpriteShape(int width, int height, const OpaqueShape& shape);
    void MakeTextureOf(SpriteTexture& sprite, const Bitmap& bitmap);
    bool NextDrawHidden() const { return !planning_ && drawIndex_ < hidden_.size() && hidden_[drawIndex_]; }
    // The text cache's key: everything that changes the text's pixels, its outline (at the view's
    // `scale`) included.
    static std::string TextKey(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align,
                               SDL_Color color, const SDL_Color* bottomColor, const Text* outlined = nullptr,
                               float scale = 1);
    const SpriteTexture* SparkTexture();
    SpriteTexture MakeSprite(const Bitmap& bitmap);
    void EvictUnusedTexts();

    // The SDL calls of a frame. With the software renderer they are recorded while the scene is
    // walked and run at the end of the frame: where the target keeps its pixels, only where this
    // frame's steps differ from the last frame's.
    struct Step {
        enum class Kind : Uint8 { Copy, Turned, Fill, Geometry };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{255, 255, 255, 255};  // the texture's colour and alpha mod, or the fill's colour
        bool clipped = false;                 // cut to `clip`, else only to the output
        SDL_Texture* texture = nullptr;
        const Baked* packed = nullptr;  // put back into the scratch texture before it is copied
        std::uint64_t packedSerial = 0;
        SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0}, clip{0, 0, 0, 0};
        SDL_FRect turned{0, 0, 0, 0};  // a turned copy's unturned place
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_Rect bounds{0, 0, 0, 0};  // every pixel it may touch
        bool exact = true;            // cut further, it paints the same pixels (a same-size copy, a fill)
        bool separable = false;  // plain triangles, which may be drawn a few at a time (see RunSteps)
        std::uint64_t hash = 0;  // of what it draws, where the target keeps its pixels
        static Step Of(Kind kind, SDL_BlendMode blend, SDL_Color color, SDL_Texture* texture = nullptr) {
            Step step;
            step.kind = kind, step.blend = blend, step.color = color, step.texture = texture;
            return step;
        }
    };
    struct StepList {
        std::vector<Step> steps;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void Clear() { steps.clear(), vertices.clear(), indices.clear(); }
    };
    bool recording_ = false;
    bool clipped_ = false;  // while recording: the steps are cut to clip_
    StepList steps_, lastSteps_;
    bool keepsPixels_ = false, stepsValid_ = false;
    int lastOutputW_ = 0, lastOutputH_ = 0;
    double redrawnShare_ = 1;
    std::uint64_t nextBakeSerial_ = 1;
    std::vector<SDL_Texture*> letGo_;  // textures let go while recording: freed once the steps have run
    std::vector<SDL_Texture*> freedSince_;  // freed since the last steps were compared, sorted
    std::vector<int> someIndices_;          // the triangles of a step that reach an area
    std::vector<int> hashSlots_, hashNext_;  // the last frame's steps by hash, while comparing
    struct Cover {  // a step that paints over what is under it whole
        SDL_Rect rect;
        int index;
    };
    std::vector<Cover> coversOver_;
    static std::uint64_t HashOf(const Step& step, const SDL_Vertex* vertices, const int* indices);
    friend struct TextureDeleter;
    void AddStep(Step step, const SDL_Vertex* vertices = nullptr, int vertexCount = 0, const int* indices = nullptr,
                 int indexCount = 0);
    void EmitCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod, SDL_BlendMode blend,
                  const Baked* packed = nullptr);
    void EmitFill(const SDL_Rect& r, SDL_Color color, SDL_BlendMode blend);
    void RunStep(const Step& step, const SDL_Vertex* vertices, const int* indices);
    void RunSteps(int outputW, int outputH);
    // The disjoint pixel rectangles that changed since the last frame's steps; false: all of it.
    bool ChangedAreas(int outputW, int outputH, std::vector<SDL_Rect>& areas);
    void FreeLetGo();

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    CanvasView view_;
    std::unordered_map<std::uint64_t, SpriteTexture> sprites_;  // by the resources' number
    std::unordered_map<std::string, TextTexture> texts_;
    std::unique_ptr<SpriteTexture> spark_;
    std::map<BakeKey, Baked> baked_;
    // Keys asked for once and not baked yet, with the frame they were last asked for. A key asked for
    // again within kBakeRepeatFrames (an airplane passes each heading once a lap) is baked.
    static constexpr long kBakeRepeatFrames = 600;
    static constexpr std::size_t kSeenOnceLimit = 4096;
    std::map<BakeKey, long> seenOnce_;
    // Copies not drawn for this long (a page or panel gone, an airplane merged away) are let go; an
    // airplane on the track draws each of its headings again every lap.
    static constexpr long kBakeKeepFrames = 1800;
    void EvictStaleBakes();
    // After large copies are let go, at the end of the frame that freed them: the heap's free pages
    // go back to the system.
    bool handBackPages_ = false;
    void HandBackPages();
    // Baking unturned copies is spread over frames: a live renderer bakes at most this many of their
    // samples a frame, a large copy a band of rows at a time; until a copy is whole it draws the
    // plain way. A panel that opens with a dozen large pictures then costs no single long frame.
    // Turned copies are made at once and do not count here, or the airplanes' new headings would
    // keep a panel's copies waiting.
    static constexpr long kBakeSamplesPerFrame = 96 * 1000;
    long madeFrame_ = -1;  // the last frame that made a sprite's or a text's texture
    // Unturned copies hidden draws will want once what covers them goes (the hangar under the start
    // page), made after the frame's shown draws with what is left of its share.
    struct AheadBake {
        const SpriteTexture* sprite;
        SDL_Rect src;
        int width, height;
        SDL_Color tint;
    };
    std::vector<AheadBake> bakesAhead_;
    // Copies made ahead for draws that stayed hidden until they were let go (a panel under another
    // one for good): not made ahead again until such a draw shows.
    std::set<BakeKey> letGoAhead_;
    void BakeAhead();
    struct PendingBake {
        BakeKey key;
        long startedAt = 0;
        SDL_Rect src{0, 0, 0, 0};
        SDL_Color tint{255, 255, 255, 255};
        int width = 0, height = 0, n = 1;  // the whole copy; samples per pixel across and down
        float ia = 0, ib = 0, ic = 0, id = 0;  // output pixels to texels
        std::vector<Uint32> out;
        int nextRow = 0;
    };
    std::map<BakeKey, PendingBake> pendingBakes_;
    const Baked* GoOnBaking(std::map<BakeKey, PendingBake>::iterator it, const SpriteTexture& sprite);
    bool BakeRows(PendingBake& bake, const SpriteTexture& sprite, int rows);  // false: the texture is unreadable
    std::vector<int> inkFrom_, inkTo_;  // while baking a turned copy: each source row's inked columns
    long bakeFrame_ = 0, bakeSamples_ = 0, bakesPutOff_ = 0;
    bool spreadBakes_ = true;
    std::size_t bakedBytes_ = 0;
    long bakes_ = 0, evictions_ = 0;
    std::map<Uint32, TexturePtr> fillTiles_;  // opaque tiles of one colour, for translucent fills
    bool software_ = false;
    long nextSpriteId_ = 1;
    // What to draw, in tree order: each object at its sort order, cut to its clip (an index into
    // clips_, or -1 for the canvas alone).
    struct DrawEntry {
        int order;
        Object* object;
        int clip;
    };
    std::vector<DrawEntry> drawList_;
    std::vector<SDL_Rect> clips_;  // in pixels, each already cut to the canvas and the clips around it
    SDL_Rect canvasArea_{0, 0, 0, 0};
    // Cuts the draws that follow to clip `clip` (-1: the canvas).
    void UseClip(int clip);
    // Adds the pixels of `box` inside `outer` to clips_; false, adding nothing, when none are.
    bool ClipIn(const SDL_Rect& outer, const WorldBox& box);
    TrailPainter trails_;
    long frame_ = 0;
    struct Occluder {
        SDL_Rect rect;
        std::size_t index;
    };
    bool planning_ = false;
    // Pictures not painted yet when a frame is planned are planned from their rectangle alone,
    // hiding nothing. Those that show are painted from the top down and the frame planned again, so
    // that what a page covers (the whole scene under the start page at the first frame) is not
    // painted for a picture nobody sees.
    struct Unpainted {
        std::size_t index;
        const Image* image;
    };
    std::vector<Unpainted> unpainted_;
    bool PaintShownUnpainted(Scene& scene);
    std::size_t drawIndex_ = 0;       // counts the draws of a pass: both passes make the same ones
    std::size_t coverFrom_ = 0;       // the first draw that paints over the one being painted
    SDL_Rect clip_{0, 0, 0, 0};       // the canvas area every draw is cut to
    std::vector<SDL_Rect> bounds_;    // per draw: the pixels it may touch, cut to the clip
    std::vector<bool> hidden_;        // per draw: nothing of it would show
    std::vector<bool> drawnPlain_;    // per draw: planned as an opaque plain copy, so not baked this frame
    std::vector<Occluder> occluders_;  // opaque areas in draw order
    std::vector<std::size_t> largestFirst_;  // occluders_ by area, the largest first
    float textScale_ = 0;  // the view scale the text textures were made for
    // The text of the field with the text focus, and whether its caret is lit this frame.
    static constexpr double kCaretBlink = 0.5;  // seconds lit, then as long dark
    static constexpr float kCaretWidth = 3;
    const Text* focusedText_ = nullptr;
    bool caretShown_ = false;
};

}  // namespace sky::sdl
