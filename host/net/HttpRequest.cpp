/*
 * Runs one blocking libcurl transfer per object on its own thread and leaves the outcome in the
 * object's response. The starting thread loads the library first, then the worker sets up a
 * handle, collects the body through callbacks and sorts the result into success or an error text.
 * The worker alone writes the response until it stores the done flag as its very last step; a
 * reader that has seen the flag may then read without a lock. Destroying the object raises the
 * cancel flag and joins.
 */
#include "host/net/HttpRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace st {

namespace {

struct Transfer {
  HttpResponse* response;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled;
};

// libcurl calls this for each piece of the body as it arrives. A body of exactly maxBytes is
// accepted: with a limit of 100 and 90 bytes held, a piece of 10 is kept and a piece of 11 ends
// the transfer.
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

// A nonzero return makes libcurl abort the transfer, which is how the destructor's flag reaches a
// worker blocked inside easyPerform.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

// libcurl is opened on the first request, not at start: with it come some forty libraries
// (TLS, Kerberos, LDAP and more), 5 MB resident in a game that may never ask the network.
struct Curl {
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...);
  CURLcode (*easyPerform)(CURL* curl);
  CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...);
  const char* (*easyStrerror)(CURLcode code);
  void (*easyCleanup)(CURL* curl);
};

// nullptr when the library or one of its functions is missing. The first call, made on the
// thread that starts requests, also sets the library up.
const Curl* LoadCurl() {
  // The static is initialised once, under the language's own lock, so later calls from workers
  // only read it. A failure is remembered too and not tried again. The library is never closed,
  // which keeps the function pointers valid.
  static const std::optional<Curl> loaded = []() -> std::optional<Curl> {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    Curl curl;
    bool found = true;
    auto bind = [&](auto& function, const char* name) {
      using Function = std::remove_reference_t<decltype(function)>;
      function = reinterpret_cast<Function>(dlsym(library, name));
      found = found && function;
    };
    bind(curl.globalInit, "curl_global_init");
    bind(curl.easyInit, "curl_easy_init");
    bind(curl.easySetopt, "curl_easy_setopt");
    bind(curl.easyPerform, "curl_easy_perform");
    bind(curl.easyGetinfo, "curl_easy_getinfo");
    bind(curl.easyStrerror, "curl_easy_strerror");
    bind(curl.easyCleanup, "curl_easy_cleanup");
    if (!found || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
    return curl;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
  // The result is ignored here because Run() asks again and reports a missing library as an
  // ordinary failed request.
  LoadCurl();
  std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(url), options));
  request->thread_ = std::thread([raw = request.get()] { raw->Run(); });
  return request;
}

HttpRequest::~HttpRequest() {
  cancelled_ = true;
  // The worker holds a raw pointer to this object, so it must end before the members go. The
  // thread is no longer joinable when done() has already joined it.
  if (thread_.joinable()) thread_.join();
}

void HttpRequest::Run() {
  HttpResponse& out = response_;
  Transfer transfer{&out, options_.maxBytes, false, &cancelled_};
  const Curl* library = LoadCurl();
  CURL* curl = library ? library->easyInit() : nullptr;
  if (!curl) {
    out.error = library ? "could not start an HTTP request"
                        : "no HTTP library (libcurl) on this machine";
    done_.store(true, std::memory_order_release);
    return;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  library->easySetopt(curl, CURLOPT_URL, url_.c_str());
  library->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // The options are read as variadic arguments, so numbers must have the exact type libcurl
  // expects: long here, curl_off_t for the size limit.
  library->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // The star matches every host, so proxies set in the environment are not used either.
  library->easySetopt(curl, CURLOPT_NOPROXY, "*");
  // Keeps libcurl from using signals for timeouts, which would be unsafe with several threads.
  library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  library->easySetopt(curl, CURLOPT_TIMEOUT, options_.timeoutSeconds);
  // This stops a reply whose announced size is already too large; TakeBody also counts what really
  // arrives, for replies that announce none.
  library->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  library->easySetopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
  library->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  library->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
  library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  library->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);

  CURLcode result = library->easyPerform(curl);
  library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  char* type = nullptr;
  if (library->easyGetinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) out.contentType = type;
  // Tested first because a stop by TakeBody also comes back as a general write error, whose text
  // would hide the real reason.
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    out.error = "the reply is larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (result != CURLE_OK) {
    out.error = errorText[0] ? errorText : library->easyStrerror(result);
  } else if (out.status >= 300 && out.status < 400) {
    char* location = nullptr;
    library->easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location);
    out.error = "HTTP " + std::to_string(out.status) + ": redirect" +
                (location ? std::string(" to ") + location : std::string()) + " not followed";
  } else if (out.status < 200 || out.status >= 300) {
    out.error = "HTTP " + std::to_string(out.status);
  } else {
    out.ok = true;
  }
  // Drops a partial body or the page sent with an error status; status and contentType stay
  // readable.
  if (!out.ok) out.body.clear();
  // The content type and redirect strings belong to the handle, so they are copied before this.
  library->easyCleanup(curl);
  done_.store(true, std::memory_order_release);
}

}  // namespace st
