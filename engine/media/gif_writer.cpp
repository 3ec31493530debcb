/*
 * Checks a whole movie, then streams it through giflib into a byte vector in file order: screen
 * and palette, loop extension, optional comment, then a control block and pixel rows for each
 * frame. One ok flag carries the first failure past the remaining writes to the shared cleanup,
 * and the caller gets either a complete file or an empty vector.
 */
#include "engine/media/gif_writer.h"

#include <gif_lib.h>

#include "engine/media/gif_decoder.h"

namespace airside {

namespace {

int WriteBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  // Reporting the full length tells giflib that the write succeeded.
  return length;
}

bool Valid(const GifMovie& movie) {
  // GIF stores sizes in 16 bits, hence the upper bound.
  if (movie.width <= 0 || movie.height <= 0 || movie.width > 65535 || movie.height > 65535) return false;
  if (movie.palette.empty() || movie.palette.size() > 256) return false;
  // A movie without frames passes and is written, though GifDecoder refuses such a file.
  for (const auto& f : movie.frames)
    if (f.width <= 0 || f.height <= 0 || f.left < 0 || f.top < 0 || f.left + f.width > movie.width ||
        f.top + f.height > movie.height || f.indices.size() != size_t(f.width) * size_t(f.height))
      return false;
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeGif(const GifMovie& movie) {
  std::vector<uint8_t> out;
  if (!Valid(movie)) return out;
  // giflib wants a power-of-two palette.
  int colors = 2;
  while (colors < int(movie.palette.size())) colors *= 2;
  // Unused entries stay black: a palette of 5 colours is padded to 8.
  std::vector<GifColorType> entries(size_t(colors), GifColorType{0, 0, 0});
  for (size_t i = 0; i < movie.palette.size(); ++i)
    entries[i] = {GifByteType(movie.palette[i] >> 16), GifByteType(movie.palette[i] >> 8), GifByteType(movie.palette[i])};

  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteBytes, &error);
  if (!gif) return {};
  ColorMapObject* map = GifMakeMapObject(colors, entries.data());
  bool ok = map != nullptr;
  EGifSetGifVersion(gif, true);
  ok = ok && EGifPutScreenDesc(gif, movie.width, movie.height, 8, 0, map) != GIF_ERROR;
  if (ok) {
    const uint8_t netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The count goes low byte first, as GifDecoder reads it: 300 becomes 44, 1.
    const uint8_t loop[] = {1, uint8_t(movie.loopCount & 0xFF), uint8_t(movie.loopCount >> 8)};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
         EGifPutExtensionBlock(gif, sizeof netscape, netscape) != GIF_ERROR &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) != GIF_ERROR && EGifPutExtensionTrailer(gif) != GIF_ERROR;
  }
  if (ok && !movie.comment.empty()) ok = EGifPutComment(gif, movie.comment.c_str()) != GIF_ERROR;
  for (const auto& f : movie.frames) {
    if (!ok) break;
    GraphicsControlBlock gcb{f.disposal, false, f.delayHundredths, f.transparentIndex};
    GifByteType ext[4];
    const size_t len = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext) != GIF_ERROR &&
         EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr) != GIF_ERROR;
    // The interlace flag only marks the image; the rows must be sent in pass order, using the same
    // function the decoder uses to put them back.
    const std::vector<int> order = GifDecoder::RowOrder(f.height, f.interlaced);
    for (int y : order) {
      if (!ok) break;
      auto* line = const_cast<GifPixelType*>(f.indices.data() + size_t(y) * f.width);
      ok = EGifPutLine(gif, line, f.width) != GIF_ERROR;
    }
  }
  // Runs after a failure too, since it releases the giflib handle. It also writes the end of the
  // file, so its own failure counts.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  // The screen descriptor took its own copy of the palette, so this one is still ours to free.
  GifFreeMapObject(map);
  if (!ok) out.clear();
  return out;
}

}  // namespace airside
