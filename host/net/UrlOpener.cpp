/*
 * Checks an address against a short list of schemes, then either records it on a headless engine
 * or hands it to xdg-open in a separate process. The check comes first in both modes, so a
 * headless run refuses the same addresses as a windowed one.
 */
#include "host/net/UrlOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/core/Engine.h"

namespace st {

namespace {

// Web pages and the two phone stores' own schemes, nothing else.
constexpr std::string_view kAllowedSchemes[] = {"https://", "http://", "market://", "itms-apps://"};

bool IsAllowedAddress(std::string_view url) {
  bool control = std::any_of(url.begin(), url.end(), [](char c) {
    // The cast keeps bytes of 0x80 and above, negative where char is signed, from counting as
    // control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  bool allowed = std::any_of(std::begin(kAllowedSchemes), std::end(kAllowedSchemes),
                             [&](std::string_view scheme) {
                               return url.size() > scheme.size() && url.starts_with(scheme);
                             });
  return !control && allowed && url.find(' ') == std::string_view::npos;
}

// Starts xdg-open in a grandchild so no zombie is left behind; returns whether the fork worked.
bool Launch(const std::string& url) {
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(program, argv);
      // Reached only when execvp fails. Nobody waits for this code, so a missing xdg-open still
      // counts as started.
      _exit(127);
    }
    // The middle process ends at once, so the wait below is short and the system adopts the
    // grandchild.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t waited = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  do waited = waitpid(child, &status, 0);
  while (waited < 0 && errno == EINTR);
  return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool OpenUrl(Engine& engine, std::string_view url) {
  std::string address(url);
  if (!IsAllowedAddress(url)) {
    engine.log().Write("Refused to open \"" + address +
                       "\": not an http(s) or store address");
    return false;
  }
  if (engine.headless()) {
    engine.openedUrls().push_back(address);
    engine.log().Write("Open URL: " + address);
    return true;
  }
  if (!Launch(address)) {
    engine.log().Write("Could not start xdg-open for " + address);
    return false;
  }
  engine.log().Write("Open URL: " + address);
  return true;
}

}  // namespace st
