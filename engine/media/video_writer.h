#pragma once
// Encodes RGBA frames (and optional stereo sound) into a video file with FFmpeg's own MPEG-4 and AAC
// encoders: the project's in-house ad clips and the video player's tests are made with it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace airside {

struct VideoEncodeSettings {
  int width = 0, height = 0;  // even numbers
  int framesPerSecond = 30;
  int frameCount = 0;
  int bitRate = 2'000'000;
  // Interleaved stereo at 44.1 kHz; empty for a silent clip with no sound track.
  std::vector<float> stereoSound;
};

// Draws frame `index` into rgba (width * height * 4, first row at the top).
using DrawVideoFrame = std::function<void(int index, std::vector<uint8_t>& rgba)>;

// Writes the file at path (the container follows the extension: .mp4, .mkv...). False with a reason in error.
bool EncodeVideo(const std::string& path, const VideoEncodeSettings& settings, const DrawVideoFrame& draw,
                 std::string* error = nullptr);

}  // namespace airside
