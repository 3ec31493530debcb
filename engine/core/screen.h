#pragma once
// The logical screen in pixels (window size, or --screen in headless mode).

namespace airside {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 160;
};

struct Screen {
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int w, int h);
};

}  // namespace airside
