/*
 * Drives a VideoStream from the per-frame Update and puts its pictures into an image of the
 * registry. Prepare creates the stream; Update watches its state, raises the prepared and error
 * notifications once per Prepare, advances the clock and shows the picture that is due. A Play
 * that comes too early is remembered in playWhenReady_ and carried out by Update. Sound runs
 * through an AudioSource added when first needed and started at the clock's position.
 */
#include "engine/media/video_player.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/media/audio_source.h"

namespace airside {

namespace {
ImageRegistry& Images() { return Engine::Current().System<ImageRegistry>(); }
}  // namespace

void VideoPlayer::Prepare() {
  preparedSent_ = errorSent_ = false;
  playing_ = paused_ = false;
  clock_ = 0;
  if (sound_) sound_->Stop();
  if (targetTexture == 0) {
    Image image;
    image.width = std::max(2, width);
    image.height = std::max(2, height);
    image.rgba.assign(size_t(image.width) * image.height * 4, 0);
    targetTexture = Images().Add(std::move(image));
    ownTexture_ = true;
  }
  const Image* target = Images().Get(targetTexture);
  if (!target || target->renderTarget) {
    stream_.reset();
    Log::Error("VideoPlayer on '" + name() + "': the target texture must be a plain image");
    errorSent_ = true;
    if (errorReceived) errorReceived(*this, "no target texture");
    return;
  }
  // The stream scales to the texture's own size, not to width and height, so its buffers can be
  // swapped straight into the image. Replacing an earlier stream waits for its worker to end.
  stream_ = std::make_unique<VideoStream>(url, target->width, target->height);
}

bool VideoPlayer::isPrepared() const { return stream_ && stream_->state() == VideoStream::State::ready; }

double VideoPlayer::length() const { return isPrepared() ? stream_->length() : 0; }

void VideoPlayer::Play() {
  if (!stream_) Prepare();
  if (!isPrepared()) {
    playWhenReady_ = true;
    return;
  }
  if (playing_) return;
  playing_ = true;
  paused_ = false;
  StartSound();
}

void VideoPlayer::Pause() {
  playWhenReady_ = false;
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  if (sound_) sound_->Stop();
}

void VideoPlayer::Stop() {
  playWhenReady_ = false;
  playing_ = paused_ = false;
  clock_ = 0;
  if (sound_) sound_->Stop();
  // Pictures are taken only once the stream is ready, so before that there is nothing to rewind.
  if (stream_ && isPrepared()) stream_->Rewind();
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (track != 0) return;
  muted_ = mute;
  if (sound_) sound_->mute = mute;
}

bool VideoPlayer::GetDirectAudioMute(int track) const { return track == 0 && muted_; }

void VideoPlayer::StartSound() {
  std::shared_ptr<AudioClip> clip = stream_ ? stream_->sound() : nullptr;
  if (!clip) return;
  if (!sound_) {
    sound_ = gameObject()->AddComponent<AudioSource>();
    sound_->playOnAwake = false;
  }
  sound_->clip = clip;
  sound_->mute = muted_;
  sound_->PlayFrom(float(clock_));
}

void VideoPlayer::Start() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (!stream_) return;
  const VideoStream::State state = stream_->state();
  if (state == VideoStream::State::failed) {
    // A failed stream stays failed and is seen again every frame; the flag keeps the report to
    // one.
    if (!errorSent_) {
      errorSent_ = true;
      playing_ = playWhenReady_ = false;
      const std::string why = stream_->error();
      Log::Warning("VideoPlayer on '" + name() + "': " + why);
      if (errorReceived) errorReceived(*this, why);
    }
    return;
  }
  if (state != VideoStream::State::ready) return;
  if (!preparedSent_) {
    preparedSent_ = true;
    ShowDuePicture();  // the first picture shows before play, as a poster
    if (prepareCompleted) prepareCompleted(*this);
    // The callback may have called Prepare, which drops the stream when the target is unsuitable,
    // so stream_ is tested again here and below.
    if (playWhenReady_ && stream_) {
      playWhenReady_ = false;
      Play();
    }
  }
  if (!playing_ || !stream_) return;
  // The clock waits while the next picture is still being decoded, so the clip never skips ahead. A
  // headless run, whose frames cost nothing, waits for the decoder instead of racing its clock past it.
  if (Engine::Current().headless) stream_->WaitForPicture(kHeadlessWaitSeconds);
  if (!stream_->starved()) clock_ += Time::unscaledDeltaTime();
  ShowDuePicture();
  // The last picture is taken when it falls due but must stay up for its own duration: at 25
  // pictures a second, a 2 s clip takes it at 1.96 and ends at 2.0.
  if (stream_->finished() && clock_ >= stream_->length()) {
    if (isLooping) {
      clock_ = 0;
      stream_->Rewind();
      StartSound();
    } else {
      playing_ = false;
      if (sound_) sound_->Stop();
    }
    if (loopPointReached) loopPointReached(*this);
  }
}

void VideoPlayer::ShowDuePicture() {
  if (!stream_->TakePictureAt(clock_, picture_)) return;
  Image* target = Images().Get(targetTexture);
  // Swapping in a buffer of another size would leave the image's pixels at odds with its width and
  // height.
  if (!target || picture_.size() != target->rgba.size()) return;
  // The image's old buffer lands in picture_, and the next TakePictureAt passes it back to the
  // stream for reuse.
  target->rgba.swap(picture_);
  Images().Touch(targetTexture);
}

void VideoPlayer::OnDestroy() {
  stream_.reset();
  // A texture supplied by the caller stays in the registry.
  if (ownTexture_ && targetTexture) Images().Remove(targetTexture);
  targetTexture = 0;
}

}  // namespace airside
