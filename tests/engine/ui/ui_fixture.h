#pragma once
// A running scene with one screen canvas (reference 1080x1920 on a 540x960 screen, so one
// canvas unit is half a pixel), and helpers that build elements on it.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Canvas::SetScreenSize({540.0f, 960.0f});
        CanvasObject = &MakeCanvas("Canvas", 0);
    }
    ~UiTest() override { Canvas::SetScreenSize({540.0f, 960.0f}); }

    GameObject& MakeCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
        GameObject& o = World.CreateObject(name, parent);
        o.AddComponent<RectTransform>();
        auto& c = o.AddComponent<Canvas>();
        c.SortingOrder = order;
        if (parent) c.OverrideSorting = true;
        return o;
    }
    // An element centred on its parent plus pos, of the given size, in canvas units.
    GameObject& Element(const std::string& name, GameObject* parent = nullptr, Vector2 pos = {},
                        Vector2 size = {200.0f, 100.0f}) {
        GameObject& o = World.CreateObject(name, parent ? parent : CanvasObject);
        auto& r = o.AddComponent<RectTransform>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return o;
    }
    Image& ImageOn(GameObject& o) { return o.AddComponent<Image>(); }
    Button& ButtonAt(const std::string& name, GameObject* parent = nullptr, Vector2 pos = {},
                     Vector2 size = {200.0f, 100.0f}) {
        GameObject& o = Element(name, parent, pos, size);
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    // The screen pixel of a canvas point (the canvas centre is the screen centre).
    static Vector2 Screen(Vector2 canvasPoint) {
        return {270.0f + canvasPoint.x * 0.5f, 480.0f + canvasPoint.y * 0.5f};
    }

    Scene World{"UiTest"};
    UiSystem Ui{World};
    GameObject* CanvasObject = nullptr;
};

}  // namespace engine::testing
