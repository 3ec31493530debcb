#pragma once
// The state of the game's flow as lines of text, for the autoplay's watchdog: what a stuck run was waiting
// for. Each line is "<item>: <state>"; items with nothing to show say so ("routines: none").
#include <string>
#include <vector>

namespace airside::game {

std::vector<std::string> DescribeFlow();

}  // namespace airside::game
