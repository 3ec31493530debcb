#pragma once
// Misuse of an engine API by our own code: stop with a message that names the fix.
#include <cstdio>
#include <cstdlib>

namespace airside::crash {
// crash_report.h: the next crash report names the failed check.
void NoteFailedCheck(const char* file, int line, const char* condition, const char* fix);
}  // namespace airside::crash

#define AIRSIDE_ASSERT(cond, fix)                                                              \
  do {                                                                                         \
    if (!(cond)) {                                                                             \
      std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", __FILE__, __LINE__, #cond, fix); \
      ::airside::crash::NoteFailedCheck(__FILE__, __LINE__, #cond, fix);                       \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)
