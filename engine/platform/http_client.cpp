// The desktop's client; the browser's is http_client_web.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/http_picture.h"
#include "engine/render/texture.h"

namespace engine {

// One request, shared by the HttpRequest copies, the queues and the worker. The right to touch its
// fields moves with it: Get fills the first group before queueing, the worker then writes the last
// group, and the lock taken in Finished passes the results on to the main thread. So the fields
// need no lock of their own.
struct HttpRequest::State {
  std::string           url;
  HttpOptions           options;
  HttpClient::Completed callback;
  bool                  loopback = false;
  bool                  refused  = false;  // warned about already
  std::string           userAgent;

  // Main thread, once handed over.
  HttpResponse response;
  bool         done = false;

  // The worker's, until handed over.
  HttpResponse               incoming;
  std::vector<std::uint32_t> pixels;  // options.picture: ARGB rows, top first
  int                        pixelsWide = 0, pixelsHigh = 0;
  // Set by WriteBody, so that FinishTransfer can name the size limit instead of curl's plain write
  // error.
  bool         tooLarge = false;
  char         errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

using State = HttpRequest::State;

// The mutex guards the two queues and stop, the parts both threads touch.
struct Client {
  std::mutex                          mutex;
  std::vector<std::shared_ptr<State>> incoming;  // started, not yet handed to curl
  std::vector<std::shared_ptr<State>> finished;  // waiting for the main thread
  bool                                stop = false;

  std::thread worker;              // the rest: main thread only
  // The worker gets its own copy of this pointer. The main thread uses it only to wake the poll
  // and, once the worker is joined, to clean it up.
  CURLM*      multi    = nullptr;
  // Goes up in Get and down in DeliverCompleted, refused requests included.
  std::size_t inFlight = 0;
};
Client gClient;

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Get calls this before ParseAddress, so the global set-up comes ahead of the other curl calls.
void EnsureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Scheme and host of an absolute address; false when curl cannot read it.
bool ParseAddress(const std::string& url, std::string& scheme, std::string& host) {
  CURLU* u  = curl_url();
  bool   ok = u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  // After a failure the loop still runs, but value stays null, which curl_free accepts.
  for (auto [part, out] : {std::pair{CURLUPART_SCHEME, &scheme}, std::pair{CURLUPART_HOST, &host}}) {
    char* value = nullptr;
    if (ok && curl_url_get(u, part, &value, 0) == CURLUE_OK && value) *out = Lower(value);
    else ok = false;
    curl_free(value);
  }
  curl_url_cleanup(u);
  return ok;
}

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host.rfind("127.", 0) == 0 || host == "[::1]" || host == "::1";
}

// The limit is tested before anything is stored: with maxBytes 100 and 90 bytes held, a chunk of
// 10 still fits, while a chunk of 20 is dropped whole and ends the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto&       state = *static_cast<State*>(user);
  std::size_t bytes = size * count;
  if (state.incoming.body.size() + bytes > state.options.maxBytes) {
    state.tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  state.incoming.body.append(data, bytes);
  return bytes;
}

// The handle keeps raw pointers into state, so state must outlive it; WorkerLoop's running map
// sees to that. Null when curl has no handle to give.
CURL* MakeTransfer(State& state) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals would hit the game's threads
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // no redirect to file:
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, state.userAgent.c_str());
  // Seconds become whole milliseconds, 2.5 giving 2500. Curl takes 0 here as no limit on the whole
  // transfer.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(state.options.timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(state.options.connectTimeoutSeconds * 1000));
  if (state.loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");
#if LIBCURL_VERSION_NUM >= 0x075700
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // shut-down never waits for a name lookup
#endif
  return easy;
}

void FinishTransfer(State& state, CURL* easy, CURLcode result) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  HttpResponse& r = state.incoming;
  r.status        = int(status);
  // The most telling reason wins: the size limit first, then curl's detailed text, then its
  // general text for the code. The status is kept in every case, so a 404 ends with status 404, ok
  // false and an empty body.
  if (result != CURLE_OK) {
    r.error = state.tooLarge          ? "the answer is larger than " + std::to_string(state.options.maxBytes) + " bytes"
              : state.errorBuffer[0] ? std::string(state.errorBuffer)
                                     : std::string(curl_easy_strerror(result));
  } else if (status < 200 || status >= 300) {
    r.error = "HTTP status " + std::to_string(status);
  } else {
    r.ok = true;
  }
  if (!r.ok) r.body.clear();
}

// Called by the worker and, for refused addresses, by Get on the main thread. After this call the
// worker must not touch the state again.
void Finished(std::shared_ptr<State> state) {
  std::lock_guard lock(gClient.mutex);
  gClient.finished.push_back(std::move(state));
}

// Each round takes over new requests, lets curl move the running ones on, hands over those that
// ended and then sleeps until there is more to do. The running map keeps each state alive while
// curl points into it.
void WorkerLoop(CURLM* multi) {
  std::map<CURL*, std::shared_ptr<State>> running;
  for (;;) {
    std::vector<std::shared_ptr<State>> fresh;
    {
      std::lock_guard lock(gClient.mutex);
      if (gClient.stop) break;
      // The swap keeps the lock short; the transfers are set up without it, so Get is not held up.
      fresh.swap(gClient.incoming);
    }
    for (auto& state : fresh) {
      CURL* easy = MakeTransfer(*state);
      if (!easy) {
        state->incoming.error = "no transfer could be made";
        Finished(std::move(state));
        continue;
      }
      curl_multi_add_handle(multi, easy);
      running.emplace(easy, std::move(state));
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL*                  easy = message->easy_handle;
      CURLcode               result = message->data.result;
      std::shared_ptr<State> state;
      if (auto it = running.find(easy); it != running.end()) {
        state = std::move(it->second);
        running.erase(it);
        FinishTransfer(*state, easy, result);
      }
      // The transfer points into the state (body, error buffer): gone before it is handed over.
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      // Decoding has to come before Finished, which gives the state away. A picture that fails to
      // decode leaves ok true and the body in place; only pictureError tells of it.
      if (state && state->options.picture && state->incoming.ok &&
          !DecodePixels(state->incoming.body, state->options.largestPictureSide, state->pixels, state->pixelsWide,
                        state->pixelsHigh, state->incoming.pictureError))
        state->pixels.clear();
      if (state) Finished(std::move(state));
    }
    curl_multi_poll(multi, nullptr, 0, 200, nullptr);  // Get and Shutdown wake it sooner
  }
  // Reached only on stop. These states are dropped without passing through Finished, so their
  // callbacks never run.
  for (auto& [easy, state] : running) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

// Does nothing while a worker exists. Shutdown joins the thread, so a later Get starts a new one
// with a new multi handle.
void StartWorker() {
  if (gClient.worker.joinable()) return;
  EnsureCurl();
  gClient.multi = curl_multi_init();
  gClient.stop  = false;
  gClient.worker = std::thread(WorkerLoop, gClient.multi);
}

}  // namespace

bool HttpRequest::done() const { return state_ && state_->done; }

// Until delivery every request shares one empty response, so the reference is valid even for a
// default-made HttpRequest.
const HttpResponse& HttpRequest::response() const {
  static const HttpResponse kNone;
  return state_ && state_->done ? state_->response : kNone;
}

const std::string& HttpRequest::url() const {
  static const std::string kNone;
  return state_ ? state_->url : kNone;
}

HttpRequest HttpClient::Get(const std::string& url, Completed done, HttpOptions options) {
  EnsureCurl();
  auto state       = std::make_shared<State>();
  state->url       = url;
  state->options   = options;
  state->callback  = std::move(done);
  state->userAgent = (Application::info().id.empty() ? std::string("engine") : Application::info().id) + "/" +
                     Application::info().version;
  // Counted before the address check, because DeliverCompleted takes one off for a refused request
  // too.
  ++gClient.inFlight;

  std::string scheme, host;
  if (!ParseAddress(url, scheme, host) || (scheme != "http" && scheme != "https")) {
    Log::Warning("HTTP: refused address (only http and https are fetched): " + url);
    state->incoming.error = "refused address: " + url;
    state->refused        = true;
    // A refusal takes the same queue as a finished transfer, so the callback runs from a later
    // DeliverCompleted and never inside Get.
    Finished(state);
    return HttpRequest(state);
  }
  state->loopback = IsLoopback(host);
  StartWorker();
  {
    std::lock_guard lock(gClient.mutex);
    gClient.incoming.push_back(state);
  }
  // Without the wake-up a new request could lie in the queue until the poll's 200 ms run out.
  curl_multi_wakeup(gClient.multi);
  return HttpRequest(state);
}

std::size_t HttpClient::inFlight() { return gClient.inFlight; }

void HttpClient::DeliverCompleted() {
  std::vector<std::shared_ptr<State>> ready;
  {
    std::lock_guard lock(gClient.mutex);
    // Callbacks run on this private list with the mutex free, so they may call Get; a request
    // refused there waits for the next call.
    ready.swap(gClient.finished);
  }
  for (auto& state : ready) {
    // The test keeps the unsigned count from wrapping if a callback calls Shutdown, which sets it
    // to 0, partway through the list.
    if (gClient.inFlight) --gClient.inFlight;
    state->response = std::move(state->incoming);
    if (!state->pixels.empty()) {
      state->response.picture = ToTexture(state->pixels, state->pixelsWide, state->pixelsHigh);
      state->pixels           = {};
    }
    // Set before the callback runs, so done() and response() already answer inside it.
    state->done = true;
    if (!state->response.ok && !state->refused) Log::Warning("HTTP: GET " + state->url + " failed: " + state->response.error);
    if (state->callback) {
      // Moved out so that its captures die after the call; a callback holding its own HttpRequest
      // would otherwise keep the state alive for good.
      auto callback = std::move(state->callback);
      callback(state->response);
    }
  }
}

// The order matters: set stop, wake the poll, join, and only then clean up the multi handle the
// worker was using. The state left behind is that of a fresh start.
void HttpClient::Shutdown() {
  if (gClient.worker.joinable()) {
    {
      std::lock_guard lock(gClient.mutex);
      gClient.stop = true;
    }
    curl_multi_wakeup(gClient.multi);
    gClient.worker.join();
  }
  if (gClient.multi) curl_multi_cleanup(gClient.multi);
  gClient.multi = nullptr;
  std::lock_guard lock(gClient.mutex);
  gClient.incoming.clear();
  gClient.finished.clear();
  gClient.stop     = false;
  gClient.inFlight = 0;
}

}  // namespace engine
#endif  // !__EMSCRIPTEN__
