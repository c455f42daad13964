// UrlOpener: only web addresses are opened; a headless engine records them.
#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/net/UrlOpener.h"

namespace {

// Runs each address through OpenUrl and checks that the returned result and the engine's record
// agree. The refused ones include a scheme with nothing after it, a space or line break inside an
// otherwise good address, and an empty string.
TEST(UrlOpener, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {{"https://store.example.com/app?id=1", true},
               {"http://example.com", true},
               {"market://details?id=com.example.game", true},
               {"itms-apps://apps.example.com/app/id1", true},
               {"market://", false},
               {"javascript:alert(1)", false},
               {"intent://details#Intent;end", false},
               {"file:///etc/passwd", false},
               {"--help", false},
               {"https://example.com/a b", false},
               {"https://example.com/\n", false},
               {"", false}};
  st::Engine engine;
  for (const Case& c : cases) {
    // One engine serves all cases, so the list is emptied first; otherwise earlier addresses would
    // add to the count of 1 or 0.
    engine.openedUrls().clear();
    EXPECT_EQ(st::OpenUrl(engine, c.url), c.opened) << c.url;
    EXPECT_EQ(engine.openedUrls().size(), c.opened ? 1u : 0u) << c.url;
  }
}

}  // namespace
