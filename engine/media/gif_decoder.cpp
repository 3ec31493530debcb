/*
 * Decodes a GIF held in memory through giflib, composing each image onto one persistent RGBA
 * canvas and storing a copy of it as a frame. The constructor opens the stream and checks the
 * screen size; after that each Step handles one record or continues an image whose rows are still
 * unread. ReadExtension leaves delay, transparency and disposal in the pending fields, ReadImage
 * prepares the canvas, and ReadRows draws and finally stores the frame. Any failure goes through
 * Fail, which ends decoding for good.
 */
#include "engine/media/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace airside {

// giflib reads through a callback; this one serves the bytes held in memory.
struct GifDecoder::Reader {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  GifFileType* gif = nullptr;

  static int Read(GifFileType* gif, GifByteType* out, int length) {
    auto* self = static_cast<Reader*>(gif->UserData);
    // At the end of the data fewer bytes than asked are returned, which giflib takes as a read
    // error. The position never passes the size, so the subtraction cannot wrap.
    const size_t n = std::min(size_t(std::max(length, 0)), self->bytes.size() - self->at);
    if (n > 0) std::memcpy(out, self->bytes.data() + self->at, n);  // an empty vector's data() may be null
    self->at += n;
    return int(n);
  }
  ~Reader() {
    int error = 0;
    if (gif) DGifCloseFile(gif, &error);
  }
};

GifDecoder::GifDecoder(std::vector<uint8_t> bytes, GifLimits limits) : reader_(std::make_unique<Reader>()),
                                                                     limits_(limits) {
  // The bytes must be in place first, because DGifOpen reads the header through Read straight
  // away. Reader lives on the heap, so the pointer giflib keeps stays valid.
  reader_->bytes = std::move(bytes);
  int error = 0;
  reader_->gif = DGifOpen(reader_.get(), &Reader::Read, &error);
  if (!reader_->gif) {
    Fail(std::string("not a GIF (") + GifErrorString(error) + ")");
    return;
  }
  width_ = reader_->gif->SWidth;
  height_ = reader_->gif->SHeight;
  if (width_ <= 0 || height_ <= 0) {
    Fail("empty logical screen");
  } else if (width_ > limits_.maxWidth || height_ > limits_.maxHeight) {
    Fail("logical screen " + std::to_string(width_) + "x" + std::to_string(height_) + " is larger than " +
         std::to_string(limits_.maxWidth) + "x" + std::to_string(limits_.maxHeight));
  } else if (FrameBytes(width_, height_) > limits_.maxDecodedBytes) {
    Fail("one frame is larger than the decoded-memory limit");
  } else {
    // Allocated only once the size has passed every check; all zeros means a fully transparent
    // start.
    canvas_.assign(FrameBytes(width_, height_), 0);
  }
}

GifDecoder::~GifDecoder() = default;

// Drops the frames decoded so far, so a damaged file yields none of them. Returning the status
// lets callers fail in one statement.
GifDecoder::Status GifDecoder::Fail(std::string reason) {
  status_ = Status::failed;
  error_ = std::move(reason);
  frames_.clear();
  return status_;
}

// For an interlaced height of 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
std::vector<int> GifDecoder::RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(size_t(std::max(height, 0)));
  if (interlaced) {
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStride[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < height; y += kStride[pass]) order.push_back(y);
  } else {
    for (int y = 0; y < height; ++y) order.push_back(y);
  }
  return order;
}

GifDecoder::Status GifDecoder::Step() {
  if (status_ != Status::decoding) return status_;
  // Unread rows come before anything else: the next record begins only after the image's pixel
  // data in the stream.
  if (nextRow_ < rowOrder_.size()) return ReadRows();
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  if (DGifGetRecordType(reader_->gif, &type) == GIF_ERROR)
    return Fail(std::string("damaged record (") + GifErrorString(reader_->gif->Error) + ")");
  switch (type) {
    case IMAGE_DESC_RECORD_TYPE: return ReadImage();
    case EXTENSION_RECORD_TYPE: return ReadExtension();
    case TERMINATE_RECORD_TYPE:
      if (frames_.empty()) return Fail("no image in the file");
      status_ = Status::done;
      return status_;
    default: return Fail("unknown record");
  }
}

GifDecoder::Status GifDecoder::DecodeAll() {
  while (Step() == Status::decoding) {
  }
  return status_;
}

// Each block giflib returns starts with its length in block[0], with the data from block + 1. The
// blocks are read until null, even when their content is ignored, so that the next record is found
// at the right place.
GifDecoder::Status GifDecoder::ReadExtension() {
  GifFileType* gif = reader_->gif;
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return Fail("damaged extension");
  bool looping = false;
  const bool comment = code == COMMENT_EXT_FUNC_CODE;
  if (comment) comments_.emplace_back();
  if (block && comment) comments_.back().append(reinterpret_cast<const char*>(block + 1), block[0]);
  if (block && code == GRAPHICS_EXT_FUNC_CODE) {
    GraphicsControlBlock gcb;
    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_ERROR) return Fail("damaged graphics control block");
    pendingDelay_ = std::max(0, gcb.DelayTime);
    pendingTransparent_ = gcb.TransparentColor;
    pendingDisposal_ = gcb.DisposalMode;
  } else if (block && code == APPLICATION_EXT_FUNC_CODE) {
    looping = block[0] == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
  }
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return Fail("damaged extension data");
    // Sub-blocks of one comment are joined. The limit is tested before appending, so a comment can
    // end up to 254 bytes above 4096.
    if (comment && block && comments_.back().size() < 4096)
      comments_.back().append(reinterpret_cast<const char*>(block + 1), block[0]);
    if (looping && block && block[0] >= 3 && block[1] == 1) {
      // The count is stored low byte first: bytes 44 and 1 give 300. Only the first such block is
      // used.
      loopCount_ = block[2] | (block[3] << 8);
      looping = false;
    }
  }
  return status_;
}

GifDecoder::Status GifDecoder::ReadImage() {
  GifFileType* gif = reader_->gif;
  if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail("damaged image descriptor");
  const GifImageDesc& desc = gif->Image;
  if (int(frames_.size()) >= limits_.maxFrames)
    return Fail("more than " + std::to_string(limits_.maxFrames) + " frames");
  // Counts the frame about to be made: at 2048x2048 a frame takes 16 MB, so the default limit
  // allows 16 and refuses the 17th.
  if (FrameBytes(width_, height_) * (frames_.size() + 1) > limits_.maxDecodedBytes)
    return Fail("decoded frames exceed " + std::to_string(limits_.maxDecodedBytes >> 20) + " MB");
  // An image larger than the allowed screen would cost its whole area in decoding time even though
  // only the part on the canvas is kept.
  if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > limits_.maxWidth || desc.Height > limits_.maxHeight)
    return Fail("image of " + std::to_string(desc.Width) + "x" + std::to_string(desc.Height) + " refused");
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map) return Fail("image without a palette");

  // The previous frame's disposal applies before this one is drawn.
  auto clearRect = [&](int left, int top, int w, int h) {
    // Clipped to the canvas, since an image may lie partly or wholly outside it.
    for (int y = std::max(top, 0); y < std::min(top + h, height_); ++y)
      for (int x = std::max(left, 0); x < std::min(left + w, width_); ++x)
        std::memset(&canvas_[(size_t(y) * width_ + x) * 4], 0, 4);
  };
  if (lastDisposal_ == DISPOSE_BACKGROUND) clearRect(lastLeft_, lastTop_, lastWidth_, lastHeight_);
  if (lastDisposal_ == DISPOSE_PREVIOUS && previous_.size() == canvas_.size()) canvas_ = previous_;
  // Saved after the previous frame's disposal and before this one is drawn, so restoring removes
  // just this frame.
  if (pendingDisposal_ == DISPOSE_PREVIOUS) previous_ = canvas_;

  // The height is above zero here, so the order is never empty, and Step returns to ReadRows until
  // it is used up.
  rowOrder_ = RowOrder(desc.Height, desc.Interlace);
  nextRow_ = 0;
  row_.resize(size_t(desc.Width));
  return ReadRows();
}

GifDecoder::Status GifDecoder::ReadRows() {
  GifFileType* gif = reader_->gif;
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  // An image 500 wide gets 262 rows per step; at least one row is read, so each step makes
  // progress.
  const int rows = std::max(1, kPixelsPerStep / desc.Width);
  for (int n = 0; n < rows && nextRow_ < rowOrder_.size(); ++n, ++nextRow_) {
    // Each row is read even when it falls off the canvas, because the compressed data can only be
    // consumed in order.
    if (DGifGetLine(gif, row_.data(), desc.Width) == GIF_ERROR) {
      rowOrder_.clear();
      return Fail("damaged image data");
    }
    const int cy = desc.Top + rowOrder_[nextRow_];
    if (cy < 0 || cy >= height_) continue;
    // For an image 50 wide at left -10, only columns 10 to 49 are drawn.
    const int x0 = std::max(0, -desc.Left), x1 = std::min(desc.Width, width_ - desc.Left);
    for (int x = x0; x < x1; ++x) {
      const int index = row_[size_t(x)];
      // Transparent pixels, and indices beyond the palette, leave what earlier frames drew.
      if (index == pendingTransparent_ || index >= map->ColorCount) continue;
      uint8_t* px = &canvas_[(size_t(cy) * width_ + desc.Left + x) * 4];
      px[0] = map->Colors[index].Red;
      px[1] = map->Colors[index].Green;
      px[2] = map->Colors[index].Blue;
      px[3] = 255;
    }
  }
  if (nextRow_ < rowOrder_.size()) return status_;

  rowOrder_.clear();
  nextRow_ = 0;
  // The canvas is copied, not moved, because the next image is drawn on top of it.
  frames_.push_back({canvas_, pendingDelay_});
  // Remembered now because the pending values are reset below and giflib overwrites its image
  // descriptor at the next image.
  lastDisposal_ = pendingDisposal_;
  lastLeft_ = desc.Left;
  lastTop_ = desc.Top;
  lastWidth_ = desc.Width;
  lastHeight_ = desc.Height;
  // A graphics control block describes only the image that follows it.
  pendingDelay_ = 0;
  pendingTransparent_ = -1;
  pendingDisposal_ = 0;
  return status_;
}

}  // namespace airside
