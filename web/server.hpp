#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace httplib {
class Server;
}

namespace web {

struct ServerSettings {
  std::string address = "127.0.0.1";  // where to listen: loopback unless --listen says
  int port = 8765;
  bool nextFreePort = true;  // when the port is taken, the next free one
  std::filesystem::path dataFolder;
  std::filesystem::path pageFolder;
};

// The page and its API over HTTP. Requests whose Host is not this server's own name are
// refused, and so are writes without the token the page carries and a JSON content type, and
// bodies above 64 KiB.
class WebServer {
 public:
  explicit WebServer(ServerSettings settings);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds the listening socket; returns the port. Throws std::runtime_error when no port of the
  // ones tried can be had.
  int bind();
  // Answers requests until stop(); after bind().
  void run();
  // From any thread, once run() has been called or is about to be: a stop that comes before the
  // server listens waits for it, so that it is never lost.
  void stop();

  const std::string& token() const { return token_; }
  // "http://127.0.0.1:8765/"
  std::string address() const;

 private:
  void allowHosts();

  ServerSettings settings_;
  std::string token_;
  std::set<std::string> hosts_;
  bool anyAddressHost_ = false;
  std::atomic<bool> ran_ = false;
  std::unique_ptr<httplib::Server> server_;
  struct Routes;
  std::unique_ptr<Routes> routes_;
};

inline constexpr std::size_t kLargestBody = 64 * 1024;

}  // namespace web
