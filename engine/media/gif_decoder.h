#pragma once
// GifDecoder: decodes an animated GIF (87a/89a) from memory one record at a time, so that a long end card can
// be decoded over several frames without stalling the game. Every image record gives a full-canvas RGBA frame
// (disposal and transparency applied) with its stored delay in hundredths of a second.
//
// The bytes come from the network, so the limits are checked before anything is allocated: a tiny file that
// declares a huge logical screen, too many frames or too much decoded memory is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace airside {

struct GifLimits {
  int maxWidth = 2048;
  int maxHeight = 2048;
  int maxFrames = 300;
  size_t maxDecodedBytes = size_t(256) << 20;  // all frames together
};

struct GifFrame {
  std::vector<uint8_t> rgba;  // width * height * 4, first row at the top
  int delayHundredths = 0;    // as stored; 0 when the frame has no graphics control block
};

class GifDecoder {
 public:
  enum class Status { decoding, done, failed };

  explicit GifDecoder(std::vector<uint8_t> bytes, GifLimits limits = {});
  ~GifDecoder();
  GifDecoder(const GifDecoder&) = delete;
  GifDecoder& operator=(const GifDecoder&) = delete;

  // Rows of a large image are spread over several steps so that no step decodes more than this.
  static constexpr int kPixelsPerStep = 1 << 17;

  // Handles one record (an extension, the end, or an image: a large one over several steps) and returns
  // the status after it.
  Status Step();
  // Steps until done or failed (tests, tools).
  Status DecodeAll();

  Status status() const { return status_; }
  const std::string& error() const { return error_; }  // why it failed, for the log
  int width() const { return width_; }
  int height() const { return height_; }
  int loopCount() const { return loopCount_; }  // 0 = forever (also when the file does not say)
  const std::vector<GifFrame>& frames() const { return frames_; }
  // Text of the comment extensions read so far, in file order.
  const std::vector<std::string>& comments() const { return comments_; }
  std::vector<GifFrame> TakeFrames() { return std::move(frames_); }

  // The order in which an image's rows are stored: top to bottom, or the four passes of an interlaced one.
  static std::vector<int> RowOrder(int height, bool interlaced);

  // Size of one decoded frame of a w x h canvas, in bytes.
  static size_t FrameBytes(int w, int h) { return size_t(w) * size_t(h) * 4; }

 private:
  struct Reader;
  Status Fail(std::string reason);
  Status ReadImage();
  Status ReadRows();
  Status ReadExtension();

  std::unique_ptr<Reader> reader_;
  GifLimits limits_;
  Status status_ = Status::decoding;
  std::string error_;
  int width_ = 0, height_ = 0;
  int loopCount_ = 0;
  std::vector<GifFrame> frames_;
  std::vector<std::string> comments_;
  std::vector<uint8_t> canvas_;    // the composed picture so far
  std::vector<uint8_t> previous_;  // kept for "restore to previous" disposal
  // From the last graphics control block, applied to the next image.
  int pendingDelay_ = 0;
  int pendingTransparent_ = -1;
  int pendingDisposal_ = 0;
  // The image being read: its rows in file order (four passes when interlaced) and how far it got.
  std::vector<int> rowOrder_;
  size_t nextRow_ = 0;
  std::vector<uint8_t> row_;
  // Disposal of the frame drawn last, applied before the next one is drawn.
  int lastDisposal_ = 0;
  int lastLeft_ = 0, lastTop_ = 0, lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace airside
