#pragma once
// VideoPlayer: plays a clip (an http(s) address or a file) into a texture that raw images and materials
// draw. Prepare fetches and decodes on a worker thread (VideoStream); the notifications (prepared, reached
// the end, error) are raised from Update on the main thread. The clock is the engine's unscaled time, so a
// paused game (time scale 0) still plays its ads, and a headless run plays on its simulated clock; it waits
// whenever the next picture is not decoded yet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/media/video_stream.h"
#include "engine/render/image.h"

namespace airside {

class AudioSource;

class VideoPlayer : public Component {
 public:
  static constexpr double kHeadlessWaitSeconds = 0.5;  // longest real wait for one picture, headless

  std::string url;
  // What the pictures are drawn into: an image of the registry (not a GPU render target). With 0 the player
  // makes its own of width x height at Prepare and removes it when destroyed.
  TextureId targetTexture = 0;
  int width = 1080, height = 1920;
  bool isLooping = false;
  bool playOnAwake = false;

  std::function<void(VideoPlayer&)> prepareCompleted;
  std::function<void(VideoPlayer&)> loopPointReached;
  std::function<void(VideoPlayer&, const std::string&)> errorReceived;

  void Prepare();
  void Play();   // prepares first when needed; plays from where it was paused
  void Pause();
  void Stop();   // back to the start; the texture keeps the last picture
  bool isPrepared() const;
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  double length() const;  // seconds; 0 until prepared
  double time() const { return clock_; }
  TextureId texture() const { return targetTexture; }

  // Sound tracks are numbered from 0; only the first one exists.
  void SetDirectAudioMute(int track, bool mute);
  bool GetDirectAudioMute(int track) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowDuePicture();
  void StartSound();

  std::unique_ptr<VideoStream> stream_;
  std::vector<uint8_t> picture_;
  Ref<AudioSource> sound_;
  double clock_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool preparedSent_ = false;
  bool errorSent_ = false;
  bool muted_ = false;
  bool ownTexture_ = false;
  bool playWhenReady_ = false;
};

}  // namespace airside
