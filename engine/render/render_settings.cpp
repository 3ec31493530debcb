/*
 * Forwards static getters and setters to the RenderSettingsState of the current engine, so the
 * values belong to an engine rather than to the process.
 */
#include "engine/render/render_settings.h"

#include "engine/core/engine.h"

namespace airside {

// Looked up on each call, so a change of current engine takes effect at once.
static RenderSettingsState& S() { return Engine::Current().System<RenderSettingsState>(); }

Color RenderSettings::ambientLight() { return S().ambientLight; }
void RenderSettings::SetAmbientLight(Color c) { S().ambientLight = c; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool enabled) { S().fog = enabled; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
float RenderSettings::fogStartDistance() { return S().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return S().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEndDistance = d; }

}  // namespace airside
