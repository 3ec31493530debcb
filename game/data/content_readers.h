#pragma once
// Teaches the resource loader to read the game's content records (sub-game lists, level lists, palettes,
// match-three lists, monetisation settings) from their JSON files. Call once per engine, before loading.
namespace Mirel::Data {

void RegisterContentReaders();

}  // namespace Mirel::Data
