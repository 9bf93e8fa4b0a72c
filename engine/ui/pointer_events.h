#pragma once
// What the interface system tells elements about the pointer, and the interfaces an element
// implements to hear it. The system finds the receiver by walking up from the top-most element
// under the pointer to the first object with an active component that implements the interface.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace engine {

struct PointerEventData {
    Vector2 Position;        // screen pixels, origin bottom-left
    Vector2 PressPosition;   // where the pointer went down
    Vector2 Delta;           // movement since the last event
    ObjectRef PointerPress;  // the object that took the press (null once a drag took over)
    ObjectRef PointerDrag;   // the object that takes the drag
    bool Dragging = false;
    bool EligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and a release over the same receiver, with no drag taken by another object between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
    // True: the drag starts with the first movement instead of after the drag threshold.
    virtual bool DragsAtOnce() const { return false; }
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
