// The animated end card's decoder over any bytes: it ends, done or failed, and every frame has the size of
// the canvas. Limits are small so that a run spends its time on the format rather than on big canvases.
#include <cstdint>
#include <vector>

#include "engine/media/gif_decoder.h"
#include "fuzz/fuzz_support.h"

using airside::GifDecoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  airside::GifLimits limits;
  limits.maxWidth = 256;
  limits.maxHeight = 256;
  limits.maxFrames = 16;
  limits.maxDecodedBytes = size_t(4) << 20;
  GifDecoder decoder(std::vector<uint8_t>(data, data + size), limits);
  GifDecoder::Status status = decoder.DecodeAll();
  fuzz::Require(status != GifDecoder::Status::decoding, "the decoder stopped before the end");
  fuzz::Require(status == GifDecoder::Status::done || !decoder.error().empty(), "a GIF refused without a reason");
  if (status != GifDecoder::Status::done) return 0;
  fuzz::Require(int(decoder.frames().size()) <= limits.maxFrames, "more frames than the limit");
  for (const auto& frame : decoder.frames())
    fuzz::Require(frame.rgba.size() == GifDecoder::FrameBytes(decoder.width(), decoder.height()),
                  "a frame of another size than the canvas");
  return 0;
}
