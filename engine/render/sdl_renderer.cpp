/*
 * Draws into an off-screen texture between BeginFrame and EndFrame, then copies it to the window.
 * Callers use coordinates with y pointing up, and FlipY turns them into SDL's y-down ones with the
 * target's height. Texts are rendered once in white, kept as textures and coloured at the draw;
 * measuring and drawing share that cache. The frame counter stamps a text when it is used, and
 * EndFrame evicts by that stamp.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Text textures unused for this many frames are freed; the cache never holds more than kMaxTexts.
constexpr std::uint64_t kTextMaxAge = 120;
constexpr std::size_t kMaxTexts = 1024;

// Clamps first, since a float outside 0 to 1 would not fit a byte; 0.5 gives 127.5, rounded to
// 128.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, std::string* error,
                                                 const std::string& fontFolder) {
    // Owned from the start, so an early return runs the destructor, which copes with a half-built
    // object.
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->_window = window;
    r->_fontFolder = fontFolder;
    // Without a screen (SDL's offscreen driver) there is no GPU to ask for; draw in software.
    const char* video = SDL_GetCurrentVideoDriver();
    bool screenless = video && (SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0);
    if (screenless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // nor for the window surface
    if (!screenless)
        r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Reached without a screen, and also when the accelerated renderer could not be created.
    if (!r->_renderer)
        r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r->_renderer) {
        if (error) *error = Str("cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    if (TTF_Init() != 0) {
        if (error) *error = Str("cannot start SDL_ttf: ", TTF_GetError());
        return nullptr;
    }
    r->_ttfStarted = true;
    // Geometry without a texture uses the renderer's draw blend mode, so FillPolygon needs this
    // for translucent colours.
    SDL_SetRenderDrawBlendMode(r->_renderer, SDL_BLENDMODE_BLEND);
    // Sets the size too, so ScreenSize and FlipY work before the first BeginFrame.
    if (!r->EnsureTarget(error)) return nullptr;
    return r;
}

// The order matters: SDL_DestroyRenderer also frees the renderer's textures, so they must go
// before it, and fonts must be closed while SDL_ttf is still running. A font entry may be null,
// because failed opens are cached.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.Texture);
    for (auto& [key, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_target) SDL_DestroyTexture(_target);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_ttfStarted) TTF_Quit();  // SDL_ttf counts starts, so other users keep theirs
}

bool SdlRenderer::EnsureTarget(std::string* error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // A texture cannot have a zero side, so an output size of 0 becomes 1.
    w = std::max(1, w);
    h = std::max(1, h);
    // Keeps the target until the output size changes; a resize is picked up at the next
    // BeginFrame.
    if (_target && w == _width && h == _height) return true;
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_target) {
        if (error) *error = Str("cannot create the frame target: ", SDL_GetError());
        return false;
    }
    _width = w;
    _height = h;
    return true;
}

void SdlRenderer::BeginFrame(Color clear) {
    ++_frame;
    std::string error;
    if (!EnsureTarget(&error)) Log::Error(error);
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Color c = ToSdl(clear);
    // The clear colour's alpha is ignored; the frame starts opaque.
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::EndFrame() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    // The target has to be released before it can serve as the source of the copy.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
    EvictTexts();
}

// Cuts the polygon into a fan around point 0, which suits convex outlines: five points give
// (0,1,2), (0,2,3) and (0,3,4). Fewer than three points are turned away first, which also keeps
// the unsigned size() - 2 from wrapping.
void SdlRenderer::FillPolygon(std::span<const Vector2> points, Color color) {
    if (points.size() < 3 || color.a <= 0.0f) return;
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices[i] = SDL_Vertex{{points[i].x, FlipY(points[i].y)}, c, {0, 0}};
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

TTF_Font* SdlRenderer::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    std::string path = _fontFolder + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !_fontWarned) {
        _fontWarned = true;
        Log::Error(Str("cannot open the font ", path, ": ", TTF_GetError(), "; texts are not drawn"));
    }
    // A null font is stored as well, so a failed open is not retried for that size and weight;
    // _fontWarned limits the log to one message over all of them.
    _fonts[key] = font;
    return font;
}

// Returns the cached texture for the text, rendering it on first use, or null for empty text or a
// failure. The map keeps its entries in place when others are added, so the pointer holds until
// EvictTexts erases the entry.
const SdlRenderer::CachedText* SdlRenderer::Text(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    // Whole pixel sizes let near sizes share a texture: 12.2 and 11.8 both become 12.
    int size = std::clamp(static_cast<int>(std::lround(style.Size)), 4, 512);
    // Zero stands for no wrap width, so a small positive width such as 0.5 is raised to 1 instead
    // of being cut to 0.
    int wrap = style.WrapWidth > 0.0f ? std::max(1, static_cast<int>(style.WrapWidth)) : 0;
    TextKey key{std::string(text), size, style.Bold, wrap};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TTF_Font* font = Font(size, style.Bold);
        if (!font) return nullptr;
        // White glyphs; colour and alpha are applied per draw.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font, std::get<0>(key).c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (!surface) return nullptr;
        CachedText entry;
        entry.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
        entry.Width = surface->w;
        entry.Height = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.Texture) return nullptr;
        SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
        // The key is moved only here, after its string has served as the null-terminated text for
        // SDL_ttf.
        it = _texts.emplace(std::move(key), entry).first;
    }
    it->second.LastUsed = _frame;
    return &it->second;
}

void SdlRenderer::EvictTexts() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        // With _frame at 200, a text last used in frame 80 stays and one from frame 79 goes.
        bool old = _frame - it->second.LastUsed > kTextMaxAge;
        // Over the limit, texts go in key order until the count fits, but those used in the
        // current frame are kept.
        if (old || (_texts.size() > kMaxTexts && it->second.LastUsed != _frame)) {
            SDL_DestroyTexture(it->second.Texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::DrawText(std::string_view text, Vector2 anchor, const TextStyle& style, float rotation) {
    if (style.Color.a <= 0.0f) return;
    const CachedText* t = Text(text, style);
    if (!t) return;
    float w = static_cast<float>(t->Width), h = static_cast<float>(t->Height);
    // The pivot inside the text box, in SDL's y-down box coordinates.
    float px = style.Align == TextAlign::Left ? 0.0f : (style.Align == TextAlign::Center ? w * 0.5f : w);
    float py = style.VAlign == TextVAlign::Top ? 0.0f : (style.VAlign == TextVAlign::Middle ? h * 0.5f : h);
    // The box is placed so that its pivot lands on the anchor. A 100 by 20 text, centred both ways
    // at (200, 150) on a 600 high screen, has pivot (50, 10) and box corner (150, 440).
    SDL_FRect dst{anchor.x - px, FlipY(anchor.y) - py, w, h};
    SDL_FPoint pivot{px, py};
    SDL_Color c = ToSdl(style.Color);
    // Set at each draw because texts of different colours share one texture.
    SDL_SetTextureColorMod(t->Texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->Texture, c.a);
    // SDL turns clockwise for positive angles; the minus sign makes positive rotation
    // counter-clockwise.
    SDL_RenderCopyExF(_renderer, t->Texture, nullptr, &dst, -rotation, &pivot, SDL_FLIP_NONE);
}

// Renders the text if it is not cached, so a draw with the same text, size, weight and wrap reuses
// the texture.
Vector2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style) {
    const CachedText* t = Text(text, style);
    return t ? Vector2{static_cast<float>(t->Width), static_cast<float>(t->Height)} : Vector2{};
}

void SdlRenderer::SetClip(std::optional<ScreenRect> rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // SDL wants the top edge, which is Y + Height before the flip: Y 100 and Height 50 on a 600
    // high screen give 450.
    SDL_Rect r{static_cast<int>(std::floor(rect->X)),
               static_cast<int>(std::floor(FlipY(rect->Y + rect->Height))),
               static_cast<int>(std::ceil(rect->Width)), static_cast<int>(std::ceil(rect->Height))};
    SDL_RenderSetClipRect(_renderer, &r);
}

bool SdlRenderer::SaveScreenshot(const std::string& path, std::string* error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // The current target is put back after the read, so a call in the middle of a frame does not
    // divert later drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _target);
    int read =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(_renderer, previous);
    // The file is written only if the pixels were read, and the message below depends on which
    // step failed.
    bool ok = read == 0 && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error)
        *error = read != 0 ? Str("cannot read the frame: ", SDL_GetError()) : Str(IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
