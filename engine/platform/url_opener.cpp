#include "engine/platform/url_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "engine/core/engine.h"
#include "engine/core/settings.h"

namespace airside {

UrlOpener& UrlOpener::Current() { return Engine::Current().System<UrlOpener>(); }

bool UrlOpener::IsWebAddress(std::string_view url) {
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, sep)) scheme += char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = url.substr(sep + 3);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

// Control characters would let an address forge extra log lines.
static std::string Printable(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 300)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (s.size() > 300) out += "...";
  return out;
}

// Double fork: the browser launcher is re-parented to init, so no zombie is left behind and nothing here
// waits on it. No shell is involved: the address reaches xdg-open as one argument, whatever it contains.
static bool Launch(const std::string& url) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      ::execvp("xdg-open", argv);
      static const char msg[] = "xdg-open could not be started\n";
      ssize_t ignored = ::write(2, msg, sizeof msg - 1);
      (void)ignored;
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool UrlOpener::OpenURL(const std::string& url) {
  UrlOpener& self = Current();
  if (!IsWebAddress(url)) {
    ++self.refusedCount;
    Log::Warning("Refusing to open '" + Printable(url) + "': only http and https addresses are opened");
    return false;
  }
  self.opened.push_back(url);
  if (Engine::Current().headless || Settings::GetBool("open_url.dry_run", false)) {
    Log::Info("Open URL (dry run): " + url);
    return true;
  }
  Log::Info("Open URL: " + url);
  if (!Launch(url)) {
    Log::Warning("Could not start the browser for " + url);
    return false;
  }
  return true;
}

}  // namespace airside
