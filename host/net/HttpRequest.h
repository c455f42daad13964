// HttpRequest: one HTTP GET, run with libcurl on a thread of its own so the game never waits for
// the network. The routine that asked polls done() each frame and reads the response on the game
// thread once it is. Only http and https are fetched; redirects are not followed (a 3xx reply is
// a failure), a reply larger than the request's limit is cut off as a failure, and a stalled
// server times out.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace st {

struct HttpOptions {
  long timeoutSeconds = 15;       // the whole request, connect included
  size_t maxBytes = 2u << 20;     // the largest body taken
  // done() waits for the reply, so the frame that sees it does not depend on the network's
  // speed: runs and recorded plays take the same course every time.
  bool waitForReply = false;
};

struct HttpResponse {
  bool ok = false;         // a 2xx reply whose body arrived whole
  long status = 0;         // the HTTP status; 0 when none arrived
  std::string contentType;
  std::vector<unsigned char> body;
  std::string error;       // why it failed, for the log: "HTTP/1.1 404", "timed out", ...
};

class HttpRequest {
 public:
  // Starts the request at once.
  static std::unique_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
  // Stops a request still running and waits for its thread.
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool done() const {
    if (options_.waitForReply && thread_.joinable()) thread_.join();
    return done_.load(std::memory_order_acquire);
  }
  // Only once done().
  const HttpResponse& response() const { return response_; }
  const std::string& url() const { return url_; }

 private:
  HttpRequest(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {}
  void Run();

  std::string url_;
  HttpOptions options_;
  HttpResponse response_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  mutable std::thread thread_;  // joined by done() when it waits for the reply
};

}  // namespace st
