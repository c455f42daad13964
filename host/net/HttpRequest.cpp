#include "host/net/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace st {

namespace {

struct Transfer {
  HttpResponse* response;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled;
};

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (transfer->response->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer->response->body.insert(transfer->response->body.end(), data, data + bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(url), options));
  request->thread_ = std::thread([raw = request.get()] { raw->Run(); });
  return request;
}

HttpRequest::~HttpRequest() {
  cancelled_ = true;
  if (thread_.joinable()) thread_.join();
}

void HttpRequest::Run() {
  HttpResponse& out = response_;
  Transfer transfer{&out, options_.maxBytes, false, &cancelled_};
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "could not start an HTTP request";
    done_.store(true, std::memory_order_release);
    return;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  CURLcode result = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  char* type = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) out.contentType = type;
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    out.error = "the reply is larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (result != CURLE_OK) {
    out.error = errorText[0] ? errorText : curl_easy_strerror(result);
  } else if (out.status >= 300 && out.status < 400) {
    char* location = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    out.error = "HTTP " + std::to_string(out.status) + ": redirect" +
                (location ? std::string(" to ") + location : std::string()) + " not followed";
  } else if (out.status < 200 || out.status >= 300) {
    out.error = "HTTP " + std::to_string(out.status);
  } else {
    out.ok = true;
  }
  if (!out.ok) out.body.clear();
  curl_easy_cleanup(curl);
  done_.store(true, std::memory_order_release);
}

}  // namespace st
