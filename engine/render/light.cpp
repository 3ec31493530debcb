/*
 * Registers the light with the current render system while it is enabled.
 */
#include "engine/render/light.h"

#include "engine/render/render_system.h"

namespace airside {

void Light::OnEnable() { RenderSystem::Current().Add(this); }
void Light::OnDisable() { RenderSystem::Current().Remove(this); }

}  // namespace airside
