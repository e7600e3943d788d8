// Downloads over http and https (libcurl), on one worker thread. The worker queues each finished
// request; the frame loop hands them over on the main thread, before the updates, so completion
// callbacks and routines waiting on a request only ever see it there:
//
//   engine::HttpRequest request = engine::HttpClient::Get(url);
//   auto handedOver = engine::Until([request] { return request.done(); });
//   co_await handedOver;  // a named awaiter: g++ 12 destroys a co_await's temporaries twice
//   if (request.response().ok) Use(request.response().body);
//
// Any other scheme is refused with a warning (the request fails on the next frame). Loopback
// addresses never go through a proxy. Requests still under way at shut-down are dropped
// without their callbacks.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture;

struct HttpResponse {
  bool        ok     = false;  // a 2xx answer arrived whole
  int         status = 0;      // the HTTP status; 0 when no answer came
  std::string body;            // the bytes as received (text or binary)
  std::string error;           // why it failed; empty when ok
  // With HttpOptions::picture: the answer decoded, or null with the reason in pictureError.
  std::shared_ptr<Texture> picture;
  std::string              pictureError;
};

struct HttpOptions {
  double      timeoutSeconds        = 30;        // the whole transfer
  double      connectTimeoutSeconds = 10;
  std::size_t maxBytes              = 32 << 20;  // a longer answer fails
  // Decode the answer as a picture on the worker, so the main thread only copies its pixels.
  // A picture declaring a side larger than largestPictureSide is refused from its header.
  bool picture            = false;
  int  largestPictureSide = 2048;
};

// A request under way or finished; copies share it.
class HttpRequest {
 public:
  HttpRequest() = default;
  explicit operator bool() const { return state_ != nullptr; }
  bool                done() const;      // handed over on the main thread
  const HttpResponse& response() const;  // empty until done
  const std::string&  url() const;

  struct State;  // the client's side

 private:
  friend class HttpClient;
  explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class HttpClient {
 public:
  using Completed = std::function<void(const HttpResponse&)>;

  // Starts a GET; done runs on the main thread during a later frame, once.
  static HttpRequest Get(const std::string& url, Completed done = {}, HttpOptions options = {});
  static std::size_t inFlight();  // started and not yet handed over

  // A PNG or JPEG picture as a texture, decoded here and now; null when the bytes are no
  // picture or declare a side larger than largestSide (refused before decoding, with a warning).
  static std::shared_ptr<Texture> DecodeImage(const std::string& bytes, int largestSide = 2048);

  // The frame loop's side.
  static void DeliverCompleted();  // hands finished requests over and runs their callbacks
  static void Shutdown();          // stops the worker; unfinished requests are dropped
};

}  // namespace engine
