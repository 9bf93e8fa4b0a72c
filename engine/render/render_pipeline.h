#pragma once
// What a rendered frame draws, in order: the world through the camera (sprites and world texts
// that the world drawers submit, sorted by sorting order and then back to front), then the
// interface drawers by their order. A scene traversal plugs in as a world drawer; the interface
// toolkit as interface drawers (one per canvas, or one that orders its canvases itself).
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_table.h"

namespace engine {

struct SpriteDraw {
    std::string SpriteId;
    Vector3 Position;
    float Rotation = 0.0f;  // degrees about z
    Vector2 Scale{1.0f, 1.0f};
    Color Tint = Color::White();
    int SortingOrder = 0;
    std::optional<std::string> Label;  // replaces the table's label when set
};

struct WorldTextDraw {
    std::string Text;
    Vector3 Position;
    float Size = 0.5f;  // font height in world units
    engine::Color Color = engine::Color::White();
    float Rotation = 0.0f;
    int SortingOrder = 0;
    bool Bold = false;
    TextAlign Align = TextAlign::Center;
};

// The world items of one frame.
class WorldQueue {
public:
    using Item = std::variant<SpriteDraw, WorldTextDraw>;

    void Add(SpriteDraw sprite) { _items.emplace_back(std::move(sprite)); }
    void Add(WorldTextDraw text) { _items.emplace_back(std::move(text)); }
    const std::vector<Item>& Items() const { return _items; }
    void Clear() { _items.clear(); }
    // Stable: equal sorting order and depth keep the order of submission.
    void Sort();

private:
    std::vector<Item> _items;
};

class RenderPipeline {
public:
    using WorldDrawer = std::function<void(WorldQueue& queue, const Camera& camera)>;
    using InterfaceDrawer = std::function<void(Renderer& renderer)>;

    // World drawers run in the order they were added; the returned id removes one.
    int AddWorldDrawer(std::string name, WorldDrawer drawer);
    // Interface drawers run after the world, lowest order first, equal orders as added.
    int AddInterfaceDrawer(std::string name, int order, InterfaceDrawer drawer);
    bool Remove(int id);

    SpriteTable& Sprites() { return _sprites; }
    const SpriteTable& Sprites() const { return _sprites; }

    // Draws one frame between the renderer's BeginFrame and EndFrame (which the caller makes).
    void Draw(Renderer& renderer, const Camera& camera);
    // The world items of the last drawn frame, sorted as drawn.
    const WorldQueue& LastWorld() const { return _queue; }

private:
    struct Entry {
        int Id;
        std::string Name;
        int Order;
        WorldDrawer World;
        InterfaceDrawer Interface;
    };
    void DrawItem(Renderer& renderer, const Camera& camera, const WorldQueue::Item& item);

    std::vector<Entry> _world, _interface;
    int _nextId = 1;
    SpriteTable _sprites;
    WorldQueue _queue;
};

}  // namespace engine
