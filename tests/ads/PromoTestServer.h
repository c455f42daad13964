// A picture server on 127.0.0.1 for the popup's tests: PNG pictures, a 404, a slow reply, a
// redirect, a reply that is no picture and oversized ones, on a free port of its own.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/image/Picture.h"

namespace adstest {

inline std::string Png(int width, int height, unsigned char shade) {
  st::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(static_cast<size_t>(width) * height * 4, shade);
  auto png = picture.EncodePng();
  return std::string(png->begin(), png->end());
}

class PromoTestServer {
 public:
  PromoTestServer() {
    small_ = Png(8, 6, 200);
    server_.Get(R"(/pics/(.*))", [this](const httplib::Request& request, httplib::Response& reply) {
      std::string name = request.matches[1];
      ++hits_;
      if (name == "slow.png") std::this_thread::sleep_for(std::chrono::milliseconds(400));
      if (name == "missing.png") {
        reply.status = 404;
        return;
      }
      if (name == "moved.png") {
        reply.set_redirect("/pics/a.png");
        return;
      }
      if (name == "page.png") {
        reply.set_content("<html>not a picture</html>", "text/html");
        return;
      }
      if (name == "huge.png") {  // more bytes than the popup takes
        reply.set_content(std::string(3u << 20, 'x'), "image/png");
        return;
      }
      if (name == "wide.png") {  // few bytes, too many pixels
        reply.set_content(wide_, "image/png");
        return;
      }
      reply.set_content(small_, "image/png");
    });
    // Anything else is a picture, wherever the path points.
    server_.Get(R"(/(.*))", [this](const httplib::Request&, httplib::Response& reply) {
      ++hits_;
      reply.set_content(small_, "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~PromoTestServer() {
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int hits() const { return hits_; }
  void MakeWide() { wide_ = Png(3000, 2000, 10); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::string small_;
  std::string wide_;
  std::atomic<int> hits_{0};
};

}  // namespace adstest
