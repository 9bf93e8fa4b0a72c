#pragma once
// What a rendered frame draws, in order: the world through the camera (sprites and world texts
// that the world drawers submit, sorted by sorting order and then back to front), then the
// interface drawers by their order. A scene traversal plugs in as a world drawer; the interface
// toolkit as interface drawers (one per canvas, or one that orders its canvases itself).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    int SortingLayer = 0;  // RenderPipeline::SortingLayerIndex of the layer; 0 is "Default"
    int SortingOrder = 0;
    std::optional<std::string> Label;  // replaces the table's label when set
};

struct WorldTextDraw {
    std::string Text;
    Vector3 Position;
    float Size = 0.5f;  // font height in world units
    engine::Color Color = engine::Color::White();
    float Rotation = 0.0f;
    int SortingLayer = 0;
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
    // Sorting layer first, then sorting order, then farther (larger z) first; stable, so equal
    // items keep the order of submission.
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

    // Sorting layers by name, drawn in list order; "Default" is always one of them.
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return _layers; }
    // The sort value of a named layer: its distance from "Default" in the list (so 0 is
    // "Default", layers before it are negative). An unknown name is "Default" (logged once).
    int SortingLayerIndex(std::string_view name) const;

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
    std::vector<std::string> _layers{"Default"};
    mutable std::vector<std::string> _unknownLayers;
};

}  // namespace engine
