#include "engine/render/light.h"

#include "engine/render/render_system.h"

namespace airside {

void Light::OnEnable() { RenderSystem::Get().Add(this); }
void Light::OnDisable() { RenderSystem::Get().Remove(this); }

}  // namespace airside
