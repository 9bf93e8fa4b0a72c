#pragma once
// Scrolls a repeated texture in an interface raw image: the texture rectangle moves by `scroll`
// texture units per second of scaled time, and the image is made a square over its parent's
// diagonal so it covers the parent at any rotation.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

class TextureScroll : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _parentRectTransform;
    engine::Ref<engine::RawImage> _image;
    engine::Vector2 repeatCount{1.0f, 1.0f};
    engine::Vector2 scroll;  // texture units per second
    engine::Vector2 offset;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void RegisterType();

private:
    void ApplyTextureRect();
};
