#pragma once
// Frame times of a window run, logged when it ends: the longest frame, and the frames in which a save was
// handed over against the others, so a hitch from saving would show as slower frames with a save.
#include <string>

namespace airside {

class FrameStats {
 public:
  // One frame's work (step and swap) in seconds; `saved` when a save was handed over during it.
  void Add(double seconds, long frame, bool saved);
  // "Window frames: ..." (empty before the first frame).
  std::string Summary() const;

 private:
  struct Group {
    long frames = 0, slow = 0;  // slow: over one 60 Hz frame
    double total = 0, longest = 0;
    long longestFrame = -1;
    void Add(double seconds, long frame);
    std::string Describe() const;
  };
  Group withSave_, withoutSave_;
};

}  // namespace airside
