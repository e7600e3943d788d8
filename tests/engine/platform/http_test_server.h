// An in-process HTTP server on 127.0.0.1 for one test, and a way to step frames until a
// download has been handed over.
//
// Handlers run on the server's threads. A handler that must hang (a slow server) waits in
// Hold(), which returns once the test ends, so the server can always stop.
#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/platform/application.h"

class TestHttpServer {
 public:
  TestHttpServer() {
    port_   = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TestHttpServer() {
    Release();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  TestHttpServer(const TestHttpServer&)            = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  httplib::Server& server() { return server_; }
  int              port() const { return port_; }
  std::string      Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Serves fixed bytes at a path, counting the requests for it.
  void Serve(const std::string& path, std::string body, const std::string& type = "application/octet-stream") {
    server_.Get(path, [this, path, body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
      Count(path);
      res.set_content(body, type.c_str());
    });
  }
  // Answers with a status and no useful body.
  void Fail(const std::string& path, int status) {
    server_.Get(path, [this, path, status](const httplib::Request&, httplib::Response& res) {
      Count(path);
      res.status = status;
      res.set_content("failure", "text/plain");
    });
  }
  // Never answers until the test ends.
  void Hang(const std::string& path) {
    server_.Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
      Count(path);
      Hold();
      res.set_content("late", "text/plain");
    });
  }

  // Serves the bytes only once Let(path) has been called (or the test ends), so a test decides
  // the order in which downloads finish.
  void ServeWhenLet(const std::string& path, std::string body) {
    server_.Get(path, [this, path, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
      Count(path);
      std::unique_lock lock(mutex_);
      released_cv_.wait(lock, [this, &path] { return released_ || let_.count(path) > 0; });
      res.set_content(body, "application/octet-stream");
    });
  }
  void Let(const std::string& path) {
    {
      std::lock_guard lock(mutex_);
      let_.insert(path);
    }
    released_cv_.notify_all();
  }

  int Requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return counts_[path];
  }
  int TotalRequests() {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& [path, count] : counts_) n += count;
    return n;
  }

  void Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++counts_[path];
  }
  void Hold() {
    std::unique_lock lock(mutex_);
    released_cv_.wait(lock, [this] { return released_; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
  }

  // A port on 127.0.0.1 where nothing listens.
  static int ClosedPort() {
    int         fd   = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family      = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length     = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // bound, never listening
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

 private:
  httplib::Server            server_;
  std::thread                thread_;
  int                        port_ = 0;
  std::mutex                 mutex_;
  std::condition_variable    released_cv_;
  bool                       released_ = false;
  std::map<std::string, int> counts_;
  std::set<std::string>      let_;
};

// Steps frames (sleeping a little between them, for the download worker) until done() holds or
// about `seconds` of real time have passed; whether it held.
inline bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine::Application::Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
