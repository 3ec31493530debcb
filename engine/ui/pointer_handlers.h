#pragma once
// Pointer callbacks of interface components. A component takes part by also deriving from the interfaces
// it needs; the event system sends each event to the nearest object (from the element under the pointer
// up to its canvas) that has an enabled handler for it.
#include "engine/core/math.h"

namespace airside {
class GameObject;
}

namespace airside::ui {

struct PointerEventData {
  vec2 position{0};       // screen pixels, origin bottom-left
  vec2 delta{0};          // since the previous frame
  vec2 pressPosition{0};
  GameObject* pointerPress = nullptr;          // object that took the press (valid during the call)
  GameObject* pointerCurrentRaycast = nullptr;  // topmost element under the pointer, or null
  bool dragging = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Press and release on the same element.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// Once the held pointer has moved past the drag threshold.
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace airside::ui
