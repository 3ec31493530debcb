#pragma once
// VideoStream: fetches a clip (an http(s) address or a file), decodes its sound track whole and its pictures
// a few frames ahead on a worker thread, scaled to the output size as RGBA. The main thread only polls: it
// takes the newest picture due at its clock and swaps buffers, so a frame costs it no decoding or copying.
//
// The address comes from outside (an ad description, a feed), so only http, https and plain file paths are
// opened, and what is fetched is capped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/audio_clip.h"

namespace airside {

struct VideoLimits {
  size_t maxBytes = size_t(64) << 20;  // the whole file
  int maxSide = 4096;                  // coded width or height
  double maxSoundSeconds = 180;
  int framesAhead = 4;
  int timeoutSeconds = 15;  // a stalled connection
};

// Silences the media library's own log output (once per process).
void QuietMediaLibraryLog();

class VideoStream {
 public:
  enum class State { preparing, ready, failed };

  VideoStream(std::string source, int outputWidth, int outputHeight, VideoLimits limits = {});
  ~VideoStream();  // stops the worker and waits for it
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  State state() const { return state_.load(); }
  std::string error() const;
  // Valid once ready.
  double length() const { return length_; }
  std::shared_ptr<AudioClip> sound() const;  // null when the clip has no sound track
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }

  // Swaps the newest picture whose time is at or before `seconds` into out (out's old buffer is reused for
  // later pictures). False when no new picture is due.
  bool TakePictureAt(double seconds, std::vector<uint8_t>& out);
  // Every picture of the clip has been taken.
  bool finished() const;
  // The next picture is not decoded yet: the clock should wait for it (a slow connection, or a headless
  // run whose clock outpaces decoding).
  bool starved() const;
  // Blocks until a picture is queued, the clip has ended or failed, or the real time has passed.
  void WaitForPicture(double seconds);
  // Back to the first picture (for looping and stop).
  void Rewind();

  // An address the stream will open: http(s) or a path without a scheme.
  static bool AcceptedSource(const std::string& source);

 private:
  struct Picture {
    double time = 0;
    std::vector<uint8_t> rgba;
  };
  void Run();
  void Fail(const std::string& why);

  std::string source_;
  int outW_, outH_;
  VideoLimits limits_;
  std::atomic<State> state_{State::preparing};
  double length_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Picture> pictures_;
  std::vector<std::vector<uint8_t>> spare_;
  std::string error_;
  std::shared_ptr<AudioClip> sound_;
  bool endOfPictures_ = false;
  bool rewind_ = false;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace airside
