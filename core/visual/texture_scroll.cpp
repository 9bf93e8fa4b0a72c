/*
 * Drives an image's texture rectangle from an offset that grows each frame. Awake finds the image
 * and applies the starting offset, Start sizes the square, and Update advances the scroll.
 * References already set in content are kept.
 */
#include "core/visual/texture_scroll.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_registry.h"

void TextureScroll::Awake() {
    if (!_image) _image = GetComponent<engine::RawImage>();
    ApplyTextureRect();
}

void TextureScroll::Start() {
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    if (!_parentRectTransform)
        _parentRectTransform = GetGameObject().GetComponentInParent<engine::RectTransform>();
    if (_rectTransform && _parentRectTransform) {
        engine::Vector2 size = _parentRectTransform->Rect().Size();
        // A parent of 300 by 400 gives a square with sides of 500.
        float diagonal = std::sqrt(size.x * size.x + size.y * size.y);
        _rectTransform->SetSizeDelta({diagonal, diagonal});
    }
}

void TextureScroll::Update() {
    // The sum is not wrapped: scroll 0.5 over 0.02 s adds 0.01.
    offset += scroll * engine::Time::DeltaTime();
    ApplyTextureRect();
}

void TextureScroll::ApplyTextureRect() {
    // The rectangle's size is the repeat count, so 2 shows the texture twice along that axis.
    if (_image) _image->UvRect = {offset.x, offset.y, repeatCount.x, repeatCount.y};
}

void TextureScroll::RegisterType() {
    engine::ComponentRegistry::Instance()
        .Register<TextureScroll>("TextureScroll")
        .Field("_rectTransform", &TextureScroll::_rectTransform)
        .Field("_parentRectTransform", &TextureScroll::_parentRectTransform)
        .Field("_image", &TextureScroll::_image)
        .Field("repeatCount", &TextureScroll::repeatCount)
        .Field("scroll", &TextureScroll::scroll)
        .Field("offset", &TextureScroll::offset);
}
