// UrlOpener: opens a web or store address in the system browser or store app (headless: records
// it instead).
#pragma once

#include <string_view>

namespace st {

class Engine;

// Only http://, https:// and the stores' market:// and itms-apps:// addresses are opened;
// anything else is refused with a log line, so scene data, settings or downloaded promotion
// lists cannot make the game launch local files or other handlers. Headless
// engines record the address in Engine::openedUrls() and log it; with a window, xdg-open is
// started directly (no shell) with the address as its one argument.
bool OpenUrl(Engine& engine, std::string_view url);

}  // namespace st
