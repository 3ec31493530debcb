/*
 * Checks GIF decoding by round trip: movies are built in memory from a four-colour palette, turned
 * into bytes by EncodeGif, decoded, and compared as RGBA pixels. Fill makes a single-colour
 * sub-image, Movie supplies canvas and palette, and Pixel reads back one canvas position. Decoding
 * runs through DecodeAll, or through repeated Step calls where the work per call matters. Damaged
 * or oversized input must end in a failed status with a reason, and the writer must answer
 * malformed movies with empty output.
 */
#include "engine/media/gif_decoder.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/media/gif_writer.h"

namespace airside {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

GifWriteFrame Fill(int left, int top, int w, int h, uint8_t index, int delay = 10) {
  GifWriteFrame f;
  f.left = left, f.top = top, f.width = w, f.height = h;
  f.indices.assign(size_t(w) * h, index);
  f.delayHundredths = delay;
  return f;
}

GifMovie Movie(int w, int h) {
  GifMovie m;
  m.width = w, m.height = h;
  // The order fixes what the index argument of Fill means in these tests: 0 is red, 1 green, 2
  // blue, 3 white.
  m.palette = {kRed, kGreen, kBlue, kWhite};
  return m;
}

std::array<uint8_t, 4> Pixel(const GifDecoder& gif, size_t frame, int x, int y) {
  const auto& rgba = gif.frames().at(frame).rgba;
  // Rows run from the top with four bytes per pixel, so (3,3) on an 8-wide canvas starts at (3 * 8
  // + 3) * 4 = 108. x and y must lie inside the canvas.
  const size_t at = (size_t(y) * gif.width() + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

constexpr std::array<uint8_t, 4> kRedPx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255}, kBluePx{0, 0, 255, 255},
    kClear{0, 0, 0, 0};

TEST(GifDecoder, GivesFullCanvasFramesWithStoredDelaysAndLoopCount) {
  GifMovie m = Movie(8, 6);
  m.loopCount = 3;
  m.comment = "made by the card generator";
  // The blue patch covers columns 2 to 4 and rows 2 to 3, so (3,3) is inside it while (5,4) lies
  // just past its lower right corner and must keep the red of the first frame.
  m.frames = {Fill(0, 0, 8, 6, 0, 1), Fill(2, 2, 3, 2, 2, 5)};
  GifDecoder gif(EncodeGif(m));
  ASSERT_EQ(gif.DecodeAll(), GifDecoder::Status::done) << gif.error();
  EXPECT_EQ(gif.width(), 8);
  EXPECT_EQ(gif.height(), 6);
  EXPECT_EQ(gif.loopCount(), 3);
  EXPECT_EQ(gif.comments(), std::vector<std::string>{"made by the card generator"});
  ASSERT_EQ(gif.frames().size(), 2u);
  EXPECT_EQ(gif.frames()[0].delayHundredths, 1);
  EXPECT_EQ(gif.frames()[1].delayHundredths, 5);
  for (const auto& f : gif.frames()) EXPECT_EQ(f.rgba.size(), GifDecoder::FrameBytes(8, 6));
  EXPECT_EQ(Pixel(gif, 0, 3, 3), kRedPx);
  EXPECT_EQ(Pixel(gif, 1, 3, 3), kBluePx) << "the sub-image is drawn at its offset";
  EXPECT_EQ(Pixel(gif, 1, 0, 0), kRedPx) << "the rest of the canvas carries over";
  EXPECT_EQ(Pixel(gif, 1, 5, 4), kRedPx) << "first row of the canvas at the top";
}

TEST(GifDecoder, AppliesTransparencyAndEachDisposal) {
  struct Case { const char* name; int disposal; std::array<uint8_t, 4> underSecondFrame; };
  // A disposal takes effect after its own frame has been shown, so frame 1 is green at (0,0) in
  // all three cases and only frame 2 differs: kept green, cleared to transparent, or restored to
  // the red of the base.
  for (Case c : {Case{"keep", 1, kGreenPx}, Case{"background", 2, kClear}, Case{"previous", 3, kRedPx}}) {
    SCOPED_TRACE(c.name);
    GifMovie m = Movie(4, 4);
    GifWriteFrame base = Fill(0, 0, 4, 4, 0);
    GifWriteFrame over = Fill(0, 0, 2, 2, 1);
    over.disposal = c.disposal;
    // The third frame draws one pixel at (3,3) and leaves the top-left to show the disposal's effect.
    GifWriteFrame dot = Fill(3, 3, 1, 1, 2);
    m.frames = {base, over, dot};
    GifDecoder gif(EncodeGif(m));
    ASSERT_EQ(gif.DecodeAll(), GifDecoder::Status::done) << gif.error();
    EXPECT_EQ(Pixel(gif, 1, 0, 0), kGreenPx);
    EXPECT_EQ(Pixel(gif, 2, 0, 0), c.underSecondFrame);
    EXPECT_EQ(Pixel(gif, 2, 3, 3), kBluePx);
  }
  GifMovie m = Movie(4, 4);
  GifWriteFrame holes = Fill(0, 0, 4, 4, 3);
  // Index 3 becomes a hole instead of white, and pixel 0 alone is set to green, so the second
  // frame changes a single pixel of the red canvas.
  holes.transparentIndex = 3;
  holes.indices[0] = 1;
  m.frames = {Fill(0, 0, 4, 4, 0), holes};
  GifDecoder gif(EncodeGif(m));
  ASSERT_EQ(gif.DecodeAll(), GifDecoder::Status::done) << gif.error();
  EXPECT_EQ(Pixel(gif, 1, 0, 0), kGreenPx);
  EXPECT_EQ(Pixel(gif, 1, 2, 2), kRedPx) << "transparent pixels show the frame below";
}

TEST(GifDecoder, InterlacedImageDecodesLikeAPlainOne) {
  GifMovie m = Movie(5, 11);
  GifWriteFrame f = Fill(0, 0, 5, 11, 0);
  // Neighbouring rows start with different colours so that misplaced rows show up. Interlaced
  // storage sends rows 0, 8, 4, 2, 6, 10, 1 and so on; read in plain order, row 1 would show the
  // red of row 8 instead of green.
  for (int y = 0; y < 11; ++y) f.indices[size_t(y) * 5] = uint8_t(y % 4);
  GifWriteFrame interlaced = f;
  interlaced.interlaced = true;
  m.frames = {f};
  GifDecoder plain(EncodeGif(m));
  m.frames = {interlaced};
  GifDecoder woven(EncodeGif(m));
  ASSERT_EQ(plain.DecodeAll(), GifDecoder::Status::done);
  ASSERT_EQ(woven.DecodeAll(), GifDecoder::Status::done) << woven.error();
  EXPECT_EQ(plain.frames()[0].rgba, woven.frames()[0].rgba);
}

TEST(GifDecoder, DecodesOneRecordPerStep) {
  GifMovie m = Movie(4, 4);
  m.frames = {Fill(0, 0, 4, 4, 0), Fill(0, 0, 4, 4, 1), Fill(0, 0, 4, 4, 2)};
  GifDecoder gif(EncodeGif(m));
  // Looping extension, then a control block and an image for each frame, then the end.
  EXPECT_EQ(gif.Step(), GifDecoder::Status::decoding);
  EXPECT_EQ(gif.Step(), GifDecoder::Status::decoding);
  EXPECT_TRUE(gif.frames().empty()) << "a control block alone gives no frame";
  EXPECT_EQ(gif.Step(), GifDecoder::Status::decoding);
  EXPECT_EQ(gif.frames().size(), 1u);
  // Three steps are already taken. One looping record plus two records for each of three frames
  // makes 7; the step that reaches the end returns done and is not counted.
  int steps = 3;
  while (gif.Step() == GifDecoder::Status::decoding) ++steps;
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(gif.status(), GifDecoder::Status::done);
  EXPECT_EQ(gif.frames().size(), 3u);

  // A large image is spread over several steps, so no step decodes more than its share.
  GifMovie big = Movie(1024, 512);
  big.frames = {Fill(0, 0, 1024, 512, 1)};
  GifDecoder large(EncodeGif(big));
  large.Step();  // looping extension
  large.Step();  // control block
  int imageSteps = 0;
  while (large.frames().empty() && large.Step() == GifDecoder::Status::decoding) ++imageSteps;
  EXPECT_EQ(imageSteps, 1024 * 512 / GifDecoder::kPixelsPerStep);
  ASSERT_EQ(large.DecodeAll(), GifDecoder::Status::done);
  EXPECT_EQ(Pixel(large, 0, 1023, 511), kGreenPx);
}

// A GIF header that declares a logical screen, with no image at all.
std::vector<uint8_t> HeaderOnly(int w, int h, bool withEnd) {
  // Width and height are stored low byte first: 60000 is 0xEA60 and becomes 0x60, 0xEA. The zero
  // flags byte declares no global palette, so no colour table has to follow.
  std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8),
                            0, 0, 0};
  if (withEnd) b.push_back(';');
  return b;
}

TEST(GifDecoder, RefusesHostileOrDamagedFilesWithAReason) {
  GifMovie many = Movie(4, 4);
  for (int i = 0; i < 5; ++i) many.frames.push_back(Fill(0, 0, 4, 4, uint8_t(i % 4)));
  std::vector<uint8_t> good = EncodeGif(many);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  GifLimits fewFrames;
  fewFrames.maxFrames = 3;
  GifLimits littleMemory;
  littleMemory.maxDecodedBytes = GifDecoder::FrameBytes(4, 4) * 2;
  GifLimits smallScreen;
  smallScreen.maxWidth = smallScreen.maxHeight = 3;

  struct Case { const char* name; std::vector<uint8_t> bytes; GifLimits limits; const char* reason; };
  const Case cases[] = {
      {"huge declared screen in a tiny file", HeaderOnly(60000, 60000, true), {}, "larger than 2048x2048"},
      {"too many frames", good, fewFrames, "more than 3 frames"},
      {"decoded memory", good, littleMemory, "decoded frames exceed"},
      {"screen over the limit", good, smallScreen, "larger than 3x3"},
      {"truncated", truncated, {}, "damaged"},
      {"not a gif", {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, "not a GIF"},
      {"empty", {}, {}, "not a GIF"},
      {"no image", HeaderOnly(4, 4, true), {}, "no image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifDecoder gif(c.bytes, c.limits);
    EXPECT_EQ(gif.DecodeAll(), GifDecoder::Status::failed);
    EXPECT_NE(gif.error().find(c.reason), std::string::npos) << gif.error();
    EXPECT_TRUE(gif.frames().empty()) << "a refused file gives no frames";
    EXPECT_EQ(gif.Step(), GifDecoder::Status::failed) << "stays failed";
  }
}

TEST(GifWriter, RefusesMalformedMovies) {
  // Each movie breaks one rule: a patch reaching from 2 to 6 on a 4-wide canvas, no palette for
  // its indices, and 15 indices for 16 pixels.
  GifMovie outside = Movie(4, 4);
  outside.frames = {Fill(2, 2, 4, 4, 0)};
  GifMovie noPalette = Movie(4, 4);
  noPalette.palette.clear();
  noPalette.frames = {Fill(0, 0, 4, 4, 0)};
  GifMovie shortPixels = Movie(4, 4);
  shortPixels.frames = {Fill(0, 0, 4, 4, 0)};
  shortPixels.frames[0].indices.pop_back();
  for (const GifMovie* m : {&outside, &noPalette, &shortPixels}) EXPECT_TRUE(EncodeGif(*m).empty());
}

}  // namespace
}  // namespace airside
