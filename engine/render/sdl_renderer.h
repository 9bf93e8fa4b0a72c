#pragma once
// The Renderer on an SDL window: shapes as SDL geometry, text with SDL_ttf and the DejaVu fonts.
// A frame is drawn into an off-screen target of the window's size and copied to the window,
// so the last frame can be saved as a picture at any time.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    static constexpr const char* DefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

    ~SdlRenderer() override;
    // Creates the renderer for a window; on failure returns null and fills error.
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, std::string* error,
                                               const std::string& fontFolder = DefaultFontFolder);

    Vector2 ScreenSize() const override { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillPolygon(std::span<const Vector2> points, Color color) override;
    void DrawText(std::string_view text, Vector2 anchor, const TextStyle& style,
                  float rotation = 0.0f) override;
    Vector2 MeasureText(std::string_view text, const TextStyle& style) override;
    void SetClip(std::optional<ScreenRect> rect) override;
    bool SaveScreenshot(const std::string& path, std::string* error) override;

    std::size_t CachedTexts() const { return _texts.size(); }

private:
    struct CachedText {
        SDL_Texture* Texture = nullptr;
        int Width = 0, Height = 0;
        std::uint64_t LastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, int>;  // text, pixel size, bold, wrap

    SdlRenderer() = default;
    bool EnsureTarget(std::string* error);
    TTF_Font* Font(int pixelSize, bool bold);
    const CachedText* Text(std::string_view text, const TextStyle& style);
    void EvictTexts();
    float FlipY(float y) const { return static_cast<float>(_height) - y; }

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr;
    int _width = 0, _height = 0;
    std::string _fontFolder;
    bool _fontWarned = false;
    bool _ttfStarted = false;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<TextKey, CachedText> _texts;
    std::uint64_t _frame = 0;
};

}  // namespace engine
