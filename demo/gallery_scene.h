#pragma once
// The "gallery" scene: every primitive, a 3D label, fog on a row going into the distance, particles, a line
// and an interface panel, so the renderer can be judged at a glance (`airside --scene gallery`).

namespace airside {

constexpr int kGallerySceneIndex = 90;
void RegisterGalleryScene();

}  // namespace airside
