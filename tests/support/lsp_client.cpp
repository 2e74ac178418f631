/*
 * Drives the program's lsp mode as a child on two pipes, writing messages framed with a
 * Content-Length header and reading its output into buffer_. request waits for the reply with its
 * id, and any other message read meanwhile goes to pending_ in arrival order. next_message and
 * wait_notification search pending_ before reading more, and take_notifications empties it. Each
 * waiting call gets its own deadline_ from the moment it starts. finish closes the server's input
 * and waits for it to exit, killing it past the deadline; the destructor kills one still running.
 */
#include "support/lsp_client.h"
#include "support/build_paths.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace sc {
namespace {

using Clock = std::chrono::steady_clock;

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// Content-Length counts bytes of the body, so body {} gives the header Content-Length: 2, a blank
// line, then {}.
std::string lsp_frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

nlohmann::json lsp_position(int line, int character) {
  return {{"line", line}, {"character", character}};
}

LspClient::LspClient(std::chrono::milliseconds deadline) : deadline_(deadline) {
  // A server that ends early must not end the test by SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  // If either pipe fails the constructor returns and no server is started.
  if (::pipe(in) != 0 || ::pipe(out) != 0) return;
  pid_ = ::fork();
  // The child keeps only the dup2 copies; closing the originals means the server's input ends once
  // the parent closes to_server_.
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(sc::program_path(), sc::program_path(), "lsp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The parent has closed the ends it does not use, so from_server_ reads end of file when the
  // server exits.
  to_server_ = in[1];
  from_server_ = out[0];
}

LspClient::~LspClient() {
  // Closing the server's input first gives it the chance to end by itself; one still running is
  // then killed and reaped.
  close_fd(to_server_);
  if (pid_ > 0 && running()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  close_fd(from_server_);
}

void LspClient::send_raw(const std::string& bytes) {
  size_t done = 0;
  // Loops over partial writes and retries on EINTR; on any other failure, such as a closed pipe
  // with SIGPIPE ignored, it stops silently.
  while (done < bytes.size() && to_server_ >= 0) {
    ssize_t n = ::write(to_server_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void LspClient::send(const nlohmann::json& message) { send_raw(lsp_frame(message.dump())); }

void LspClient::notify(const std::string& method, nlohmann::json params) {
  send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

bool LspClient::read_more(Clock::time_point until) {
  // Waits only for the time left until `until`; timeout, end of file and error all return false,
  // otherwise one read of up to 64 KiB is appended.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
  if (left.count() <= 0 || from_server_ < 0) return false;
  pollfd p{from_server_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[65536];
  ssize_t n = ::read(from_server_, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffer_.append(chunk, static_cast<size_t>(n));
  return true;
}

std::optional<nlohmann::json> LspClient::take_message() {
  size_t header_end = buffer_.find("\r\n\r\n");
  if (header_end == std::string::npos) return std::nullopt;
  size_t at = buffer_.find("Content-Length: ");
  if (at == std::string::npos || at > header_end) return std::nullopt;
  // 16 is the length of "Content-Length: ". For Content-Length: 2, a blank line and {}, header_end
  // is 17, the length text is "2", and the message needs 23 bytes in buffer_; fewer means waiting
  // for more.
  size_t length = std::stoul(buffer_.substr(at + 16, header_end - at - 16));
  if (buffer_.size() < header_end + 4 + length) return std::nullopt;
  std::string body = buffer_.substr(header_end + 4, length);
  buffer_.erase(0, header_end + 4 + length);
  // Consumed bytes are erased before parsing; json::parse throws on a body that is not JSON, as
  // std::stoul does on a bad length.
  return nlohmann::json::parse(body);
}

std::optional<nlohmann::json> LspClient::next_message() {
  // Queued messages come first, oldest first, before any new read.
  if (!pending_.empty()) {
    nlohmann::json first = pending_.front();
    pending_.erase(pending_.begin());
    return first;
  }
  Clock::time_point until = Clock::now() + deadline_;
  while (true) {
    if (std::optional<nlohmann::json> message = take_message()) return message;
    if (!read_more(until)) return std::nullopt;
  }
}

std::optional<nlohmann::json> LspClient::request(const std::string& method, nlohmann::json params) {
  int id = next_id_++;
  send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
  Clock::time_point until = Clock::now() + deadline_;
  while (true) {
    std::optional<nlohmann::json> message = take_message();
    if (!message) {
      if (!read_more(until)) return std::nullopt;
      continue;
    }
    // A reply has this id and no method; a request from the server may carry an id too but also
    // has a method.
    if (message->contains("id") && (*message)["id"] == id && !message->contains("method")) {
      return message;
    }
    pending_.push_back(std::move(*message));
  }
}

nlohmann::json LspClient::initialize(nlohmann::json capabilities, nlohmann::json options) {
  nlohmann::json params = {
      {"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", std::move(capabilities)}};
  if (!options.is_null()) params["initializationOptions"] = std::move(options);
  std::optional<nlohmann::json> reply = request("initialize", std::move(params));
  // The initialized notification is sent even when no reply came; the result field is returned, or
  // null without a reply.
  notify("initialized", nlohmann::json::object());
  return reply ? (*reply)["result"] : nlohmann::json();
}

std::optional<nlohmann::json> LspClient::wait_notification(const std::string& method) {
  // Queued messages are searched first, so a notification that arrived while a request waited is
  // not missed.
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->value("method", "") == method) {
      nlohmann::json found = *it;
      pending_.erase(it);
      return found;
    }
  }
  Clock::time_point until = Clock::now() + deadline_;
  while (true) {
    std::optional<nlohmann::json> message = take_message();
    if (!message) {
      if (!read_more(until)) return std::nullopt;
      continue;
    }
    if (message->value("method", "") == method) return message;
    pending_.push_back(std::move(*message));
  }
}

std::vector<nlohmann::json> LspClient::take_notifications() {
  std::vector<nlohmann::json> taken;
  taken.swap(pending_);
  return taken;
}

bool LspClient::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == 0) return true;
  // Keeps the exit status for finish, -1 when the server ended by a signal; pid_ becomes -1 so it
  // is not waited for twice.
  finished_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  pid_ = -1;
  return false;
}

int LspClient::finish() {
  // Closing its input tells the server to exit; it then gets deadline_ to do so, checked every 5
  // ms.
  close_fd(to_server_);
  Clock::time_point until = Clock::now() + deadline_;
  while (running()) {
    if (Clock::now() > until) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      // -1 means the server had to be killed.
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return finished_status_;
}

}  // namespace sc
