#pragma once
// Frame times of a window run, logged when it ends: the longest frame, the frames in which a save was handed
// over against the others, the longest time a frame spent on saves, and how many frames went over one 60 Hz
// frame only because of that time.
#include <string>

namespace airside {

class FrameStats {
 public:
  // One frame's work (step and swap) in seconds, and the part of it spent on saves.
  void Add(double seconds, long frame, double saveSeconds);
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
  double longestSaveWork_ = 0;
  long slowBecauseOfSaves_ = 0;
};

}  // namespace airside
