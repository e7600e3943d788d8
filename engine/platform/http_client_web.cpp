// The browser's client: the page's own fetch, whose answers arrive on the main thread between
// frames. The browser applies its own rules (same origin or CORS) on top of the scheme check.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/platform/http_picture.h"

namespace engine {

// Shared by the HttpRequest copies and by running or finished. Ended fills incoming, and
// DeliverCompleted moves it into response, so a fetch that ends between frames stays unseen until
// the frame loop hands it over.
struct HttpRequest::State {
  std::string           url;
  HttpOptions           options;
  HttpClient::Completed callback;
  bool                  refused = false;  // warned about already
  HttpResponse          response;
  bool                  done = false;
  HttpResponse          incoming;
};

namespace {

using State = HttpRequest::State;

struct Client {
  // Keyed by the fetch handle, the one thing Ended receives to find its request by.
  std::map<emscripten_fetch_t*, std::shared_ptr<State>> running;
  std::vector<std::shared_ptr<State>>                   finished;
  std::size_t                                           inFlight = 0;
};
Client gClient;

bool FetchedScheme(const std::string& url) {
  std::string head = url.substr(0, 8);
  for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// Serves as both the success and the error handler, so it works out the result from the fetch
// itself.
void Ended(emscripten_fetch_t* fetch) {
  auto it = gClient.running.find(fetch);
  // Once Shutdown has emptied running the lookup fails, and nothing is queued for that fetch.
  if (it != gClient.running.end()) {
    std::shared_ptr<State> state = std::move(it->second);
    gClient.running.erase(it);
    HttpResponse& r = state->incoming;
    r.status        = fetch->status;
    // The fetch has loaded the answer whole by now, so the limit only decides whether it is passed
    // on. It is tested before the status: an oversized 404 reports its size.
    if (fetch->numBytes > state->options.maxBytes) {
      r.error = "the answer is larger than " + std::to_string(state->options.maxBytes) + " bytes";
    } else if (fetch->status >= 200 && fetch->status < 300) {
      r.ok = true;
      // A copy, because closing the fetch below frees its data.
      r.body.assign(fetch->data, std::size_t(fetch->numBytes));
    } else {
      r.error = fetch->status ? "HTTP status " + std::to_string(fetch->status)
                              : std::string("no answer (") + fetch->statusText + ")";
    }
    // Here the decoding and the texture both happen on the main thread, so no pixels are kept in
    // the state. A failed decode leaves ok true and fills pictureError.
    if (r.ok && state->options.picture) {
      std::vector<std::uint32_t> pixels;
      int                        wide = 0, high = 0;
      if (DecodePixels(r.body, state->options.largestPictureSide, pixels, wide, high, r.pictureError))
        r.picture = ToTexture(pixels, wide, high);
    }
    gClient.finished.push_back(std::move(state));
  }
  emscripten_fetch_close(fetch);
}

}  // namespace

bool HttpRequest::done() const { return state_ && state_->done; }

const HttpResponse& HttpRequest::response() const {
  static const HttpResponse kNone;
  return state_ && state_->done ? state_->response : kNone;
}

const std::string& HttpRequest::url() const {
  static const std::string kNone;
  return state_ ? state_->url : kNone;
}

HttpRequest HttpClient::Get(const std::string& url, Completed done, HttpOptions options) {
  auto state      = std::make_shared<State>();
  state->url      = url;
  state->options  = options;
  state->callback = std::move(done);
  // Counted for refused and failed starts too, since each of them also passes through
  // DeliverCompleted.
  ++gClient.inFlight;
  if (!FetchedScheme(url)) {
    Log::Warning("HTTP: refused address (only http and https are fetched): " + url);
    state->incoming.error = "refused address: " + url;
    state->refused        = true;
    // Queued rather than called back at once, so done never runs inside Get.
    gClient.finished.push_back(state);
    return HttpRequest(state);
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes   = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // A negative time is raised to 0 before the conversion to unsigned; 2.5 seconds become 2500.
  attr.timeoutMSecs = unsigned(std::max(0.0, options.timeoutSeconds) * 1000);
  attr.onsuccess    = Ended;
  attr.onerror      = Ended;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    state->incoming.error = "no transfer could be made";
    gClient.finished.push_back(state);
    return HttpRequest(state);
  }
  // Ended finds the request through this entry; without it the answer would be closed and the
  // callback never run.
  gClient.running.emplace(fetch, state);
  return HttpRequest(state);
}

std::size_t HttpClient::inFlight() { return gClient.inFlight; }

void HttpClient::DeliverCompleted() {
  std::vector<std::shared_ptr<State>> ready;
  // Callbacks may call Get, which can push to finished; the swap keeps that from changing the list
  // being walked, and such a request waits for the next call.
  ready.swap(gClient.finished);
  for (auto& state : ready) {
    if (gClient.inFlight) --gClient.inFlight;
    state->response = std::move(state->incoming);
    state->done     = true;
    if (!state->response.ok && !state->refused) Log::Warning("HTTP: GET " + state->url + " failed: " + state->response.error);
    if (state->callback) {
      // Moved out so that its captures are released after the call, even when they include this
      // very request.
      auto callback = std::move(state->callback);
      callback(state->response);
    }
  }
}

void HttpClient::Shutdown() {
  std::map<emscripten_fetch_t*, std::shared_ptr<State>> running;
  // Emptied before the fetches are closed: should a close call Ended, it finds no entry and queues
  // nothing.
  running.swap(gClient.running);
  for (auto& [fetch, state] : running) emscripten_fetch_close(fetch);  // aborts it
  gClient.finished.clear();
  gClient.inFlight = 0;
}

}  // namespace engine
#endif  // __EMSCRIPTEN__
