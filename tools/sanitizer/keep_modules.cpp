// Linked into every executable of the sanitizer build only (-DAIRSIDE_SANITIZE=ON). Shared objects opened at
// run time (the GL driver behind SDL's EGL, SDL's D-Bus) stay mapped until the process ends. The leak check
// runs at exit: a module unloaded before it takes its globals with it, so what it still held reads as a
// leak, and its frames have no name left to suppress them by.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }
