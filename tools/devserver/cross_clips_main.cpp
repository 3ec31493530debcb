// airside_cross_clips DIR: writes the cross-promotion clips the game ships (assets/resources/CrossVideos)
// from the dev server's own drawing of the first made-up game. Run it again after changing the drawing.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/devserver/ad_server.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).rfind("--", 0) == 0) {
    std::fprintf(stderr, "usage: airside_cross_clips DIR\n");
    return 2;
  }
  namespace ds = airside::devserver;
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  ds::AdServer server(ds::AdServerOptions{});
  const ds::PromotedGame& game = server.games().front();
  // Small and short: the window shows it at about 300 x 530 and the clip loops through the feed.
  const ds::ClipSize size{270, 480, 24, 96};
  const std::string path = (dir / (std::string(ds::AdServer::kShippedClipName) + ".mp4")).string();
  if (!ds::WritePromoClip(game, size, path)) {
    std::fprintf(stderr, "airside_cross_clips: could not write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s\n", path.c_str());
  return 0;
}
