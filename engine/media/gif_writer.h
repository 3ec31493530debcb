#pragma once
// Writes palette-indexed animated GIFs (89a) to memory: the project's own end cards and the decoder's tests
// are made with it.
#include <cstdint>
#include <string>
#include <vector>

namespace airside {

struct GifWriteFrame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices;  // width * height palette indices, first row at the top
  int delayHundredths = 10;
  int transparentIndex = -1;
  int disposal = 0;  // 0 unspecified, 1 keep, 2 clear to background, 3 restore previous
  bool interlaced = false;
};

struct GifMovie {
  int width = 0, height = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB, at most 256 entries
  std::vector<GifWriteFrame> frames;
  int loopCount = 0;  // 0 = forever
  std::string comment;  // written before the frames when not empty
};

// Empty on a malformed movie (no palette, a frame outside the canvas or with the wrong pixel count).
std::vector<uint8_t> EncodeGif(const GifMovie& movie);

}  // namespace airside
