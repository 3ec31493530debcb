#pragma once
// Shared by every fuzz target: a check that stops the run with the input kept as a crash. Every target is
// also linked with fuzz_support.cpp, whose start-up makes a quiet engine (the readers log each refusal, and
// a line per input on stderr would slow a run to a crawl).
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A broken property: printed and turned into a crash so that libFuzzer keeps the input.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
