/*
 * Encodes pictures drawn by the caller, and optional stereo sound, into a file whose container
 * follows from the path. EncodeVideo sets up the streams and encoders, writes the header, then all
 * pictures, then all sound, then the trailer. Both kinds of frame go through Encoder::Send, which
 * empties the encoder after each one. Encoder owns the file and most FFmpeg objects, so a failed
 * step can simply return, and done copies its message to the caller.
 */
#include "engine/media/video_writer.h"

#include "engine/media/video_stream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <memory>

namespace airside {

namespace {

// The samples are not resampled, so stereoSound is taken to be at this rate.
constexpr int kSoundRate = 44100;

struct Encoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scale = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool headerWritten = false;
  std::string error;

  ~Encoder() {
    // Runs when a step after the header failed. A trailer may only follow a written header, hence
    // the flag.
    if (headerWritten && format) av_write_trailer(format);
    // The trailer is written through pb, so the file closes after it. Formats with AVFMT_NOFILE
    // have no file opened here.
    if (format && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
    avformat_free_context(format);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    sws_freeContext(scale);
    av_frame_free(&frame);
    av_packet_free(&packet);
  }

  // Always returns false, so a caller can store the message and return in one statement.
  bool Fail(const std::string& what, int code = 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    if (code < 0) av_strerror(code, text, sizeof text);
    error = what + (code < 0 ? std::string(" (") + text + ")" : "");
    return false;
  }

  // Sends one frame (null flushes) and writes every packet the encoder gives back.
  bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* input) {
    int r = avcodec_send_frame(codec, input);
    if (r < 0) return Fail("encoding failed", r);
    while ((r = avcodec_receive_packet(codec, packet)) >= 0) {
      // The muxer may choose its own time base for the stream: tick 2 at 1/30 becomes 1024 at
      // 1/15360.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves it blank, so the same packet serves the next round
      // without an unref.
      r = av_interleaved_write_frame(format, packet);
      if (r < 0) return Fail("writing failed", r);
    }
    // EAGAIN means the encoder wants another frame, EOF that a flush is complete; both are normal
    // ends.
    return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? true : Fail("encoding failed", r);
  }
};

}  // namespace

bool EncodeVideo(const std::string& path, const VideoEncodeSettings& s, const DrawVideoFrame& draw,
                 std::string* error) {
  QuietMediaLibraryLog();
  Encoder e;
  auto done = [&](bool ok) {
    if (!ok && error) *error = e.error;
    return ok;
  };
  // Even sides are needed because YUV420P stores colour at half the width and height.
  if (s.width <= 0 || s.height <= 0 || s.width % 2 || s.height % 2 || s.framesPerSecond <= 0 || s.frameCount <= 0)
    return done(e.Fail("width and height must be even and positive, with at least one frame"));
  int r = avformat_alloc_output_context2(&e.format, nullptr, nullptr, path.c_str());
  if (r < 0 || !e.format) return done(e.Fail("no container for " + path, r));

  const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!videoCodec) return done(e.Fail("no MPEG-4 encoder"));
  e.videoStream = avformat_new_stream(e.format, nullptr);
  e.video = avcodec_alloc_context3(videoCodec);
  e.video->width = s.width;
  e.video->height = s.height;
  e.video->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick per picture, so the picture's index serves as its timestamp.
  e.video->time_base = AVRational{1, s.framesPerSecond};
  e.video->framerate = AVRational{s.framesPerSecond, 1};
  e.video->bit_rate = s.bitRate;
  // At most one second of pictures between key frames.
  e.video->gop_size = s.framesPerSecond;
  // Some containers keep the codec headers in one place rather than in the packets; the encoder
  // has to know this before it opens.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((r = avcodec_open2(e.video, videoCodec, nullptr)) < 0) return done(e.Fail("cannot open the video encoder", r));
  // Copied after the open, since opening fills in the codec headers that the container needs.
  avcodec_parameters_from_context(e.videoStream->codecpar, e.video);
  e.videoStream->time_base = e.video->time_base;

  if (!s.stereoSound.empty()) {
    const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!audioCodec) return done(e.Fail("no AAC encoder"));
    e.audioStream = avformat_new_stream(e.format, nullptr);
    e.audio = avcodec_alloc_context3(audioCodec);
    e.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    e.audio->sample_rate = kSoundRate;
    av_channel_layout_default(&e.audio->ch_layout, 2);
    e.audio->bit_rate = 128000;
    e.audio->time_base = AVRational{1, kSoundRate};
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(e.audio, audioCodec, nullptr)) < 0) return done(e.Fail("cannot open the sound encoder", r));
    avcodec_parameters_from_context(e.audioStream->codecpar, e.audio);
    e.audioStream->time_base = e.audio->time_base;
  }

  if (!(e.format->oformat->flags & AVFMT_NOFILE) &&
      (r = avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
    return done(e.Fail("cannot write " + path, r));
  if ((r = avformat_write_header(e.format, nullptr)) < 0) return done(e.Fail("cannot start the file", r));
  e.headerWritten = true;
  e.packet = av_packet_alloc();
  e.frame = av_frame_alloc();

  // Pictures: RGBA drawn by the caller, converted to the encoder's YUV.
  e.scale = sws_getContext(s.width, s.height, AV_PIX_FMT_RGBA, s.width, s.height, AV_PIX_FMT_YUV420P,
                           SWS_BILINEAR, nullptr, nullptr, nullptr);
  e.frame->format = AV_PIX_FMT_YUV420P;
  e.frame->width = s.width;
  e.frame->height = s.height;
  if (!e.scale || av_frame_get_buffer(e.frame, 0) < 0) return done(e.Fail("out of memory"));
  std::vector<uint8_t> rgba(size_t(s.width) * s.height * 4);
  for (int i = 0; i < s.frameCount; ++i) {
    // Each picture starts as transparent black, so draw does not see the previous one.
    std::fill(rgba.begin(), rgba.end(), 0);
    draw(i, rgba);
    // The encoder may still hold the last picture's buffer; this gives the frame a new one instead
    // of overwriting it.
    if (av_frame_make_writable(e.frame) < 0) return done(e.Fail("out of memory"));
    const uint8_t* src[1] = {rgba.data()};
    const int srcStride[1] = {s.width * 4};
    sws_scale(e.scale, src, srcStride, 0, s.height, e.frame->data, e.frame->linesize);
    e.frame->pts = i;
    if (!e.Send(e.video, e.videoStream, e.frame)) return done(false);
  }
  // Gets out the packets the encoder has held back.
  if (!e.Send(e.video, e.videoStream, nullptr)) return done(false);

  // Sound: planar float frames of the encoder's frame size.
  if (e.audio) {
    AVFrame* sound = av_frame_alloc();
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> own(sound, [](AVFrame* f) { av_frame_free(&f); });
    // Counts left and right pairs; an odd value at the end is left out.
    const long total = long(s.stereoSound.size() / 2);
    // A frame size of 0 means the encoder accepts any length.
    const int chunk = e.audio->frame_size > 0 ? e.audio->frame_size : 1024;
    // With 2500 sample frames and a chunk of 1024, three frames start at 0, 1024 and 2048, and the
    // last is filled up with 572 zeros.
    for (long at = 0; at < total; at += chunk) {
      // The unref lets go of the buffer the encoder may still hold and resets the fields, so they
      // are all set again below.
      av_frame_unref(sound);
      sound->format = AV_SAMPLE_FMT_FLTP;
      sound->sample_rate = kSoundRate;
      av_channel_layout_copy(&sound->ch_layout, &e.audio->ch_layout);
      sound->nb_samples = chunk;
      if (av_frame_get_buffer(sound, 0) < 0) return done(e.Fail("out of memory"));
      auto* left = reinterpret_cast<float*>(sound->data[0]);
      auto* right = reinterpret_cast<float*>(sound->data[1]);
      for (int k = 0; k < chunk; ++k) {
        const long j = at + k;
        left[k] = j < total ? s.stereoSound[size_t(j) * 2] : 0.f;
        right[k] = j < total ? s.stereoSound[size_t(j) * 2 + 1] : 0.f;
      }
      sound->pts = at;
      if (!e.Send(e.audio, e.audioStream, sound)) return done(false);
    }
    if (!e.Send(e.audio, e.audioStream, nullptr)) return done(false);
  }
  // Cleared before the call, so the destructor does not write a second trailer even if this one
  // fails.
  e.headerWritten = false;
  if ((r = av_write_trailer(e.format)) < 0) return done(e.Fail("cannot finish the file", r));
  return done(true);
}

}  // namespace airside
