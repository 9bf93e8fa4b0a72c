/*
 * Each frame, the world drawers fill a queue of sprites and texts, which is sorted, culled against
 * the screen and drawn through the camera; the interface drawers then paint on top in their own
 * order. Layer names become sort values beforehand through SortingLayerIndex, so the queue
 * compares only numbers. World and interface drawers share one id sequence, which lets a single
 * Remove serve both lists.
 */
#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

std::pair<int, int> SortingOf(const WorldQueue::Item& item) {
    return std::visit([](const auto& i) { return std::make_pair(i.SortingLayer, i.SortingOrder); }, item);
}
float DepthOf(const WorldQueue::Item& item) {
    return std::visit([](const auto& i) { return i.Position.z; }, item);
}

}  // namespace

void WorldQueue::Sort() {
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        auto oa = SortingOf(a), ob = SortingOf(b);
        // Pairs compare layer first, so layer -1 with order 50 still draws before layer 0 with
        // order -3. Depth matters only when both are equal.
        if (oa != ob) return oa < ob;
        return DepthOf(a) > DepthOf(b);
    });
}

void RenderPipeline::SetSortingLayers(std::vector<std::string> names) {
    // SortingLayerIndex measures distances from "Default", so the list must contain it; put in
    // front, it leaves every listed layer at a positive value.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    _layers = std::move(names);
}

int RenderPipeline::SortingLayerIndex(std::string_view name) const {
    auto position = [&](std::string_view n) {
        return static_cast<int>(std::find(_layers.begin(), _layers.end(), n) - _layers.begin());
    };
    int index = position(name);
    if (index == static_cast<int>(_layers.size())) {
        // Remembering the name keeps a drawer that asks every frame from logging every frame. An
        // empty name falls back to 0 silently.
        if (std::find(_unknownLayers.begin(), _unknownLayers.end(), name) == _unknownLayers.end()) {
            _unknownLayers.emplace_back(name);
            if (!name.empty())
                Log::Warning(Str("sorting layer \"", name, "\" is not defined; drawn in \"Default\""));
        }
        return 0;
    }
    // With layers Back, Default, Front the results are -1, 0 and 1.
    return index - position("Default");
}

int RenderPipeline::AddWorldDrawer(std::string name, WorldDrawer drawer) {
    _world.push_back({_nextId, std::move(name), 0, std::move(drawer), nullptr});
    return _nextId++;
}

int RenderPipeline::AddInterfaceDrawer(std::string name, int order, InterfaceDrawer drawer) {
    Entry e{_nextId, std::move(name), order, nullptr, std::move(drawer)};
    // upper_bound finds the place after all equal orders: adding order 5 to 0, 5, 9 puts it
    // between the old 5 and the 9.
    auto pos = std::upper_bound(_interface.begin(), _interface.end(), order,
                                [](int o, const Entry& x) { return o < x.Order; });
    _interface.insert(pos, std::move(e));
    return _nextId++;
}

bool RenderPipeline::Remove(int id) {
    for (auto* list : {&_world, &_interface}) {
        auto it = std::find_if(list->begin(), list->end(), [id](const Entry& e) { return e.Id == id; });
        if (it != list->end()) {
            list->erase(it);
            return true;
        }
    }
    return false;
}

void RenderPipeline::Draw(Renderer& renderer, const Camera& camera) {
    // Cleared here and not after drawing, so LastWorld can still read the items between frames.
    _queue.Clear();
    // Copies, so a drawer may add or remove drawers while the frame is drawn.
    std::vector<Entry> world = _world;
    for (const Entry& e : world) e.World(_queue, camera);
    _queue.Sort();
    for (const WorldQueue::Item& item : _queue.Items()) DrawItem(renderer, camera, item);
    // Copied only after the world drawers have run, so an interface drawer they add appears in
    // this same frame. One removed by another interface drawer still runs until the next frame.
    std::vector<Entry> interface = _interface;
    for (const Entry& e : interface) {
        e.Interface(renderer);
        renderer.SetClip(std::nullopt);  // a canvas that clipped never clips the next one
    }
}

void RenderPipeline::DrawItem(Renderer& renderer, const Camera& camera, const WorldQueue::Item& item) {
    float ppu = camera.PixelsPerUnit();
    Vector2 screen = camera.ScreenSize();
    auto visible = [&](Vector2 center, float radius) {
        return center.x + radius >= 0 && center.x - radius <= screen.x && center.y + radius >= 0 &&
               center.y - radius <= screen.y;
    };
    if (const auto* s = std::get_if<SpriteDraw>(&item)) {
        const SpriteDef& def = _sprites.Get(s->SpriteId);
        // The absolute scale keeps the size positive when an item has a negative scale.
        Vector2 size{def.Size.x * std::fabs(s->Scale.x) * ppu, def.Size.y * std::fabs(s->Scale.y) * ppu};
        Vector2 center = camera.WorldToScreenPoint(s->Position);
        // The radius is the full longer side, not half of it, so a sprite at any rotation stays
        // inside the test: 30 by 40 pixels reaches 25 from its centre and is tested with 40.
        if (!visible(center, std::max(size.x, size.y))) return;
        DrawSprite(renderer, def, center, size, s->Rotation, s->Tint, s->Label ? &*s->Label : nullptr);
    } else if (const auto* t = std::get_if<WorldTextDraw>(&item)) {
        TextStyle style;
        style.Size = t->Size * ppu;
        style.Color = t->Color;
        style.Bold = t->Bold;
        style.Align = t->Align;
        if (style.Size < 1.0f || t->Text.empty()) return;
        Vector2 anchor = camera.WorldToScreenPoint(t->Position);
        // The reach is estimated as one font height per byte, which avoids measuring the text: 10
        // bytes at 20 pixels test 200 pixels around the anchor.
        if (!visible(anchor, style.Size * static_cast<float>(t->Text.size()))) return;
        renderer.DrawText(t->Text, anchor, style, t->Rotation);
    }
}

}  // namespace engine
