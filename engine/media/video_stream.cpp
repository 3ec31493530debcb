/*
 * Reads a whole clip into memory on a worker thread, decodes its sound in one pass, then seeks
 * back and decodes pictures into a short queue. The owner takes pictures by time under mutex_, and
 * used buffers return through spare_ to be filled again. The one condition variable wakes the
 * worker for room, a rewind or a stop, and wakes the owner for a new picture, the end or a
 * failure. The state leaves preparing when the first picture is queued or when something fails.
 */
#include "engine/media/video_stream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/platform/http_client.h"

namespace airside {

namespace {

std::string FfmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = "";
  av_strerror(code, text, sizeof text);
  return text;
}

// The fetched file, read by the demuxer through a custom, seekable reader.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  // Read position, kept within 0..bytes.size() because Seek refuses anything else.
  int64_t at = 0;

  static int Read(void* opaque, uint8_t* out, int size) {
    auto* m = static_cast<MemoryFile*>(opaque);
    const int64_t n = std::min<int64_t>(size, int64_t(m->bytes.size()) - m->at);
    // FFmpeg expects a custom reader to signal the end with AVERROR_EOF, not with 0.
    if (n <= 0) return AVERROR_EOF;
    std::memcpy(out, m->bytes.data() + m->at, size_t(n));
    m->at += n;
    return int(n);
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* m = static_cast<MemoryFile*>(opaque);
    const int64_t size = int64_t(m->bytes.size());
    // AVSEEK_SIZE only asks for the size, so the position must not move.
    if (whence & AVSEEK_SIZE) return size;
    int64_t to = offset;
    // The mask strips extra flags from whence. With 1000 bytes, SEEK_END and offset -100 give
    // position 900.
    if ((whence & 3) == SEEK_CUR) to = m->at + offset;
    if ((whence & 3) == SEEK_END) to = size + offset;
    if (to < 0 || to > size) return AVERROR(EINVAL);
    m->at = to;
    return to;
  }
};

// Owns the FFmpeg objects of one Run, so any early return there releases them. The free calls
// accept members that are still null.
struct Demuxer {
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoIndex = -1, audioIndex = -1;
  SwsContext* scale = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();

  ~Demuxer() {
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_close_input(&format);
    // The library may have replaced the buffer it was given, so it is freed through io. This
    // follows the closing of the format, which reads through io.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    sws_freeContext(scale);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

// Null when there is no codec or it does not open; avcodec_free_context also clears ctx, so the
// final return covers that case. Run treats null as fatal for pictures, while a clip without a
// sound decoder plays silently.
AVCodecContext* OpenDecoder(AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  if (!ctx || avcodec_parameters_to_context(ctx, stream->codecpar) < 0) {
    avcodec_free_context(&ctx);
    return nullptr;
  }
  ctx->thread_count = 1;  // the game has its own threads to run
  if (avcodec_open2(ctx, codec, nullptr) < 0) avcodec_free_context(&ctx);
  return ctx;
}

// One sample of channel c of a decoded sound frame, whatever its sample format.
float SampleOf(const AVFrame* f, int c, int i) {
  const int channels = f->ch_layout.nb_channels;
  const auto format = AVSampleFormat(f->format);
  const bool planar = av_sample_fmt_is_planar(format);
  const uint8_t* base = planar ? f->data[c] : f->data[0];
  // Planar formats keep one array per channel, packed ones interleave. Sample 3 of channel 1 in
  // stereo is index 3 of data[1], or index 3 * 2 + 1 = 7 of data[0].
  const int at = planar ? i : i * channels + c;
  switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(base)[at];
    case AV_SAMPLE_FMT_DBL: return float(reinterpret_cast<const double*>(base)[at]);
    case AV_SAMPLE_FMT_S16: return reinterpret_cast<const int16_t*>(base)[at] / 32768.f;
    case AV_SAMPLE_FMT_S32: return float(reinterpret_cast<const int32_t*>(base)[at] / 2147483648.0);
    // Unsigned 8-bit sound is centred on 128: 0 becomes -1 and 128 becomes 0.
    case AV_SAMPLE_FMT_U8: return (base[at] - 128) / 128.f;
    default: return 0;
  }
}

}  // namespace

void QuietMediaLibraryLog() {
  // Failures come back as return codes and are told in our own log lines; the library's own chatter
  // (encoder statistics, HTTP status lines) would only clutter stderr.
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

bool VideoStream::AcceptedSource(const std::string& source) {
  if (source.empty()) return false;
  if (HttpClient::IsAllowedUrl(source)) return true;
  // A scheme of any other kind (file:, data:, concat:, subfile:...) is refused; plain paths are files.
  const size_t colon = source.find(':');
  // A colon after the first slash belongs to the path: "clips/a:b.mp4" is accepted, "file:a.mp4"
  // is not.
  const size_t slash = source.find('/');
  return colon == std::string::npos || (slash != std::string::npos && slash < colon);
}

VideoStream::VideoStream(std::string source, int outputWidth, int outputHeight, VideoLimits limits)
    : source_(std::move(source)), outW_(std::clamp(outputWidth, 2, 8192)), outH_(std::clamp(outputHeight, 2, 8192)),
      limits_(limits) {
  if (!AcceptedSource(source_)) {
    // The state is already failed when the constructor returns, and no thread is started.
    Fail("refused address (only http, https and files are opened)");
    return;
  }
  QuietMediaLibraryLog();
  worker_ = std::thread([this] { Run(); });
}

VideoStream::~VideoStream() {
  stop_ = true;
  wake_.notify_all();
  // Run uses the members until it returns, so they must outlive it. A refused source has no thread
  // to join.
  if (worker_.joinable()) worker_.join();
}

std::string VideoStream::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

std::shared_ptr<AudioClip> VideoStream::sound() const {
  std::lock_guard lock(mutex_);
  return sound_;
}

void VideoStream::Fail(const std::string& why) {
  {
    std::lock_guard lock(mutex_);
    error_ = why;
  }
  // Set after the text, so whoever sees failed also finds the reason in error().
  state_ = State::failed;
  wake_.notify_all();
}

bool VideoStream::TakePictureAt(double seconds, std::vector<uint8_t>& out) {
  std::lock_guard lock(mutex_);
  bool took = false;
  // Goes through all due pictures and leaves the newest in out. With pictures at 0.00, 0.04 and
  // 0.08 and seconds at 0.05, out ends with 0.04, the buffer of 0.00 goes to spare_ and 0.08 stays
  // queued.
  while (!pictures_.empty() && pictures_.front().time <= seconds) {
    out.swap(pictures_.front().rgba);
    if (!pictures_.front().rgba.empty()) spare_.push_back(std::move(pictures_.front().rgba));
    pictures_.pop_front();
    took = true;
  }
  // The worker may be waiting for room in the queue.
  if (took) wake_.notify_all();
  return took;
}

bool VideoStream::finished() const {
  std::lock_guard lock(mutex_);
  return endOfPictures_ && pictures_.empty();
}

bool VideoStream::starved() const {
  std::lock_guard lock(mutex_);
  return !endOfPictures_ && pictures_.empty();
}

void VideoStream::WaitForPicture(double seconds) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
    return !pictures_.empty() || endOfPictures_ || stop_ || state_ == State::failed;
  });
}

void VideoStream::Rewind() {
  std::lock_guard lock(mutex_);
  for (auto& p : pictures_) spare_.push_back(std::move(p.rgba));
  pictures_.clear();
  // With the queue empty and this flag down, starved() holds, so a clock that heeds it waits until
  // the first picture of the new pass arrives.
  endOfPictures_ = false;
  rewind_ = true;
  wake_.notify_all();
}

void VideoStream::Run() {
  // 1. Fetch the whole clip (bounded), so that sound and pictures can be read in two passes and a slow
  //    connection never stalls playback half-way.
  auto file = std::make_unique<MemoryFile>();
  {
    // The prefix ties a plain path to the file protocol instead of leaving FFmpeg to infer one
    // from the text.
    std::string address = HttpClient::IsAllowedUrl(source_) ? source_ : "file:" + source_;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls,crypto", 0);
    // The option is in microseconds: 15 seconds become 15000000.
    av_dict_set(&options, "rw_timeout", std::to_string(int64_t(limits_.timeoutSeconds) * 1000000).c_str(), 0);
    // FFmpeg polls this during blocking reads and gives up on a nonzero result, so the destructor
    // need not sit out a slow connection.
    AVIOInterruptCB interrupt{[](void* self) { return static_cast<VideoStream*>(self)->stop_.load() ? 1 : 0; },
                              this};
    avformat_network_init();
    AVIOContext* in = nullptr;
    const int r = avio_open2(&in, address.c_str(), AVIO_FLAG_READ, &interrupt, &options);
    // The open call leaves the options it did not use in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&options);
    if (r < 0) return Fail("cannot open " + source_ + " (" + FfmpegError(r) + ")");
    uint8_t chunk[64 * 1024];
    while (!stop_) {
      const int n = avio_read(in, chunk, sizeof chunk);
      if (n == AVERROR_EOF || n == 0) break;
      if (n < 0) {
        avio_closep(&in);
        return Fail("download failed (" + FfmpegError(n) + ")");
      }
      // Tested before the append, so the stored bytes never exceed the limit.
      if (file->bytes.size() + size_t(n) > limits_.maxBytes) {
        avio_closep(&in);
        return Fail("clip larger than " + std::to_string(limits_.maxBytes >> 20) + " MB");
      }
      file->bytes.insert(file->bytes.end(), chunk, chunk + n);
    }
    avio_closep(&in);
    if (stop_) return;
  }

  // 2. Open the container and the decoders.
  Demuxer d;
  constexpr int kBuffer = 32 * 1024;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
  // file is declared before d and so destroyed after it; the raw pointer given here stays valid
  // while d closes.
  d.io = avio_alloc_context(buffer, kBuffer, 0, file.get(), &MemoryFile::Read, nullptr, &MemoryFile::Seek);
  d.format = avformat_alloc_context();
  if (!d.io || !d.format || !d.packet || !d.frame) return Fail("out of memory");
  d.format->pb = d.io;
  // Tells FFmpeg that the reader is ours, so closing the format leaves d.io to the Demuxer.
  d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // On failure this call frees the context and clears d.format, so the destructor does not free it
  // again.
  if (int r = avformat_open_input(&d.format, nullptr, nullptr, nullptr); r < 0)
    return Fail("not a video (" + FfmpegError(r) + ")");
  if (int r = avformat_find_stream_info(d.format, nullptr); r < 0)
    return Fail("unreadable video (" + FfmpegError(r) + ")");
  d.videoIndex = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (d.videoIndex < 0) return Fail("no picture track");
  AVStream* videoStream = d.format->streams[d.videoIndex];
  const int codedW = videoStream->codecpar->width, codedH = videoStream->codecpar->height;
  // Checked before the decoder opens, so an oversized picture is turned away before memory is
  // spent on decoding it.
  if (codedW <= 0 || codedH <= 0 || codedW > limits_.maxSide || codedH > limits_.maxSide)
    return Fail("picture of " + std::to_string(codedW) + "x" + std::to_string(codedH) + " refused");
  d.video = OpenDecoder(videoStream);
  if (!d.video) return Fail("no decoder for the picture track");
  d.audioIndex = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, d.videoIndex, nullptr, 0);
  if (d.audioIndex >= 0) d.audio = OpenDecoder(d.format->streams[d.audioIndex]);

  // The container counts in microseconds (12500000 is 12.5 s), the track in its own ticks (1125000
  // at 1/90000 is also 12.5 s). With neither, the length stays 0. It is written before the state
  // turns ready, which makes it visible to readers that check the state first.
  if (d.format->duration > 0)
    length_ = double(d.format->duration) / AV_TIME_BASE;
  else if (videoStream->duration > 0)
    length_ = double(videoStream->duration) * av_q2d(videoStream->time_base);
  const double timeBase = av_q2d(videoStream->time_base);
  // A track need not start at 0; this offset is taken off each timestamp so that the clip does.
  const int64_t startPts = videoStream->start_time != AV_NOPTS_VALUE ? videoStream->start_time : 0;

  // 3. The sound track, decoded whole and resampled to the mixer's rate.
  if (d.audio) {
    std::vector<float> source;  // interleaved stereo at the track's rate
    const int rate = d.audio->sample_rate > 0 ? d.audio->sample_rate : AudioClip::kFrequency;
    // Counts floats, two per sample frame: 180 s at 44100 gives 15876000.
    const size_t cap = size_t(limits_.maxSoundSeconds * rate) * 2;
    auto drain = [&] {
      // One packet may yield several frames. Past the cap they are still received, to keep the
      // decoder moving, but not stored.
      while (avcodec_receive_frame(d.audio, d.frame) >= 0) {
        const int channels = std::max(1, d.frame->ch_layout.nb_channels);
        for (int i = 0; i < d.frame->nb_samples && source.size() < cap; ++i) {
          const float l = SampleOf(d.frame, 0, i);
          source.push_back(l);
          // Mono is doubled to both sides; channels after the second are dropped.
          source.push_back(channels > 1 ? SampleOf(d.frame, 1, i) : l);
        }
        av_frame_unref(d.frame);
      }
    };
    while (!stop_ && av_read_frame(d.format, d.packet) >= 0) {
      if (d.packet->stream_index == d.audioIndex && avcodec_send_packet(d.audio, d.packet) >= 0) drain();
      av_packet_unref(d.packet);
    }
    // A null packet makes the decoder give up the frames it still holds.
    avcodec_send_packet(d.audio, nullptr);
    drain();
    // When nothing was decoded this is 0, the loop below does not run, and its size() / 2 - 1
    // cannot wrap around.
    const size_t outFrames = size_t(double(source.size() / 2) * AudioClip::kFrequency / rate);
    std::vector<float> resampled(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
      // Linear interpolation. With a track at half the mixer's rate, output 3 falls at 1.5, so k
      // is 1, t is 0.5 and the result lies midway between source frames 1 and 2.
      const double at = double(i) * rate / AudioClip::kFrequency;
      const size_t k = size_t(at);
      const double t = at - double(k);
      for (int c = 0; c < 2; ++c) {
        const float a = source[std::min(k, source.size() / 2 - 1) * 2 + size_t(c)];
        // The last source frame has no successor, so the index is held at the end.
        const float b = source[std::min(k + 1, source.size() / 2 - 1) * 2 + size_t(c)];
        resampled[i * 2 + size_t(c)] = float(a + (b - a) * t);
      }
    }
    if (!resampled.empty()) {
      std::lock_guard lock(mutex_);
      sound_ = AudioClip::FromSamples(source_, std::move(resampled), 2);
    }
    // The sound pass read the file to its end; the picture pass needs it from the start.
    av_seek_frame(d.format, -1, 0, AVSEEK_FLAG_BACKWARD);
  }

  // 4. Pictures, a few ahead of the clock; ready once the first one exists.
  std::vector<uint8_t> scratch;
  // Takes pictures out of the decoder until it wants more data. True also covers a pending stop or
  // rewind, which the outer loop handles; false means Fail has been called and Run must return.
  auto emit = [&]() -> bool {
    while (true) {
      const int r = avcodec_receive_frame(d.video, d.frame);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) {
        Fail("damaged picture (" + FfmpegError(r) + ")");
        return false;
      }
      // Keeps the same converter while size and format hold, and builds a new one if they change
      // in mid-clip.
      d.scale = sws_getCachedContext(d.scale, d.frame->width, d.frame->height, AVPixelFormat(d.frame->format),
                                     outW_, outH_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (!d.scale) {
        Fail("cannot convert the pictures");
        return false;
      }
      std::vector<uint8_t> rgba;
      {
        std::unique_lock lock(mutex_);
        // Holds the worker once framesAhead pictures are queued, which bounds memory. Stop and
        // rewind must end the wait too, since nobody may be taking pictures then.
        wake_.wait(lock, [&] { return stop_ || rewind_ || int(pictures_.size()) < limits_.framesAhead; });
        if (stop_ || rewind_) {
          av_frame_unref(d.frame);
          return true;
        }
        if (!spare_.empty()) {
          rgba = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      // The scaler's vector code writes a little past the last row, so it draws into a padded scratch
      // picture that is then copied into the exactly-sized one the texture takes.
      const size_t size = size_t(outW_) * outH_ * 4;
      scratch.resize(size + 256);
      uint8_t* dst[1] = {scratch.data()};
      const int dstStride[1] = {outW_ * 4};
      sws_scale(d.scale, d.frame->data, d.frame->linesize, 0, d.frame->height, dst, dstStride);
      rgba.resize(size);
      std::memcpy(rgba.data(), scratch.data(), size);
      const int64_t pts = d.frame->best_effort_timestamp != AV_NOPTS_VALUE ? d.frame->best_effort_timestamp : startPts;
      av_frame_unref(d.frame);
      {
        std::lock_guard lock(mutex_);
        // A picture scaled while a rewind came in belongs to the old pass.
        if (rewind_) return true;
        // With a time base of 1/90000 and a start of 9000, a timestamp of 12600 gives 3600 / 90000
        // = 0.04 s. Timestamps before the start are held at 0.
        pictures_.push_back({std::max(0.0, double(pts - startPts) * timeBase), std::move(rgba)});
      }
      wake_.notify_all();
      // Follows the push, so the first picture is in the queue before the state turns ready.
      if (state_ == State::preparing) state_ = State::ready;
    }
  };
  while (!stop_) {
    bool rewinding = false;
    {
      std::lock_guard lock(mutex_);
      rewinding = rewind_;
      // Read and cleared under one lock, so a Rewind that arrives later is kept for the next turn.
      rewind_ = false;
    }
    if (rewinding) {
      av_seek_frame(d.format, d.videoIndex, startPts, AVSEEK_FLAG_BACKWARD);
      // Drops what the old pass left in the decoder. It also ends the drained state after the end
      // of the file, in which the decoder would take no more packets.
      avcodec_flush_buffers(d.video);
    }
    const int r = av_read_frame(d.format, d.packet);
    if (r < 0) {
      // End of the file: flush the decoder, then wait for a rewind or the end.
      avcodec_send_packet(d.video, nullptr);
      if (!emit()) return;
      if (state_ == State::preparing) return Fail("no picture in the clip");
      std::unique_lock lock(mutex_);
      endOfPictures_ = true;
      wake_.notify_all();
      // The worker stays alive at the end with the file in memory, so a loop needs no new fetch.
      wake_.wait(lock, [&] { return stop_ || rewind_; });
      continue;
    }
    if (d.packet->stream_index == d.videoIndex) {
      const int s = avcodec_send_packet(d.video, d.packet);
      av_packet_unref(d.packet);
      if (s < 0 && s != AVERROR(EAGAIN)) return Fail("damaged picture data (" + FfmpegError(s) + ")");
      if (!emit()) return;
    } else {
      av_packet_unref(d.packet);
    }
  }
}

}  // namespace airside
