// airside_soundgen [DIR]: writes the game's synthesised sounds as WAV files into DIR (default: the
// source tree's assets/resources/Sounds). Run it after changing a recipe and commit the files.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/soundgen/sound_bank.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: airside_soundgen [output folder]\n");
    return 2;
  }
  std::filesystem::path dir = argc == 2 ? argv[1] : AIRSIDE_SOUNDS_DIR;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const auto& sound : airside::soundgen::MakeSoundBank()) {
    std::vector<uint8_t> bytes = airside::soundgen::WavBytes(sound);
    std::filesystem::path file = dir / (sound.name + ".wav");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s: %.2f s\n", file.c_str(), double(sound.samples.size()) / airside::soundgen::kSampleRate);
  }
  return 0;
}
