/*
 * Parses the command line, reports a bad one on stderr with status 2, prints help or version text
 * on stdout, and otherwise hands the options to the app.
 */
#include <cstdio>

#include "app/app.h"
#include "app/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  airside::CliResult cli = airside::ParseCommandLine(args);
  if (!cli.error.empty()) {
    std::fprintf(stderr, "airside: %s\n", cli.error.c_str());
    return 2;
  }
  if (cli.options.help) {
    std::fputs(airside::UsageText().c_str(), stdout);
    return 0;
  }
  if (cli.options.version) {
    std::fputs(airside::VersionText().c_str(), stdout);
    return 0;
  }
  return airside::RunApp(cli.options);
}
