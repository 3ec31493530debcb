/*
 * Sorts frame times into frames with and without save work and sums up both groups in one line of
 * text.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace airside {

namespace {
constexpr double kFrameBudget = 1.0 / 60.0;
}

void FrameStats::Group::Add(double seconds, long frame) {
  ++frames;
  if (seconds > kFrameBudget) ++slow;
  total += seconds;
  if (seconds > longest) longest = seconds, longestFrame = frame;
}

std::string FrameStats::Group::Describe() const {
  if (frames == 0) return "none";
  char buf[160];
  std::snprintf(buf, sizeof buf, "%ld, mean %.1f ms, longest %.1f ms (frame %ld), %ld over 16.7 ms", frames,
                total / double(frames) * 1e3, longest * 1e3, longestFrame, slow);
  return buf;
}

// Any save time above zero puts the frame into withSave_, however short it was.
void FrameStats::Add(double seconds, long frame, double saveSeconds) {
  (saveSeconds > 0 ? withSave_ : withoutSave_).Add(seconds, frame);
  longestSaveWork_ = std::max(longestSaveWork_, saveSeconds);
  // Counts a frame that would have fitted without its saves: 18 ms with 3 ms of saves leaves 15 ms
  // and counts, 20 ms with 3 ms leaves 17 ms and doesn't.
  if (seconds > kFrameBudget && seconds - saveSeconds <= kFrameBudget) ++slowBecauseOfSaves_;
}

std::string FrameStats::Summary() const {
  if (withSave_.frames + withoutSave_.frames == 0) return "";
  // A tie goes to withoutSave_. The address comparison below picks the wording from this choice.
  const Group& longest = withSave_.longest > withoutSave_.longest ? withSave_ : withoutSave_;
  char head[256];
  std::snprintf(head, sizeof head,
                "Window frames: longest %.1f ms (frame %ld, %s); saves took at most %.3f ms of a frame, and %ld "
                "frames went over 16.7 ms because of them; ",
                longest.longest * 1e3, longest.longestFrame,
                &longest == &withSave_ ? "a save was handed over in it" : "no save in it", longestSaveWork_ * 1e3,
                slowBecauseOfSaves_);
  return head + std::string("frames handing over a save: ") + withSave_.Describe() +
         "; other frames: " + withoutSave_.Describe();
}

}  // namespace airside
