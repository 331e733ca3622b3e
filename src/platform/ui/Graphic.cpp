/*
 * Looks the RectTransform up on the owning object at each call.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace dr {

RectTransform* Graphic::rectTransform() const { return object().getComponent<RectTransform>(); }

} // namespace dr
