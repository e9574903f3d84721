#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

extern char** environ;

namespace quodex::testing {

// A real FTP server on loopback (pyftpdlib, run by Debian's python3): user "user" with password
// "secret", its root the given folder, on a free port. Every command it receives is logged,
// one per line, to the log file, so a test can tell what reached the server.
class FtpTestServer {
  public:
    FtpTestServer(const std::string& home, const std::string& log) : log_(log) {
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = QUODEX_FTP_SERVER;
        std::string python = "/usr/bin/python3";
        const char* argv[] = {python.c_str(), script.c_str(), "--home", home.c_str(),
                              "--log",        log.c_str(),    nullptr};
        if (posix_spawn(&pid_, python.c_str(), &actions, nullptr, const_cast<char**>(argv),
                        environ) != 0)
            throw std::runtime_error("the FTP test server could not be started");
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::FILE* stream = ::fdopen(out[0], "r");
        char line[128] = "";
        if (!std::fgets(line, sizeof line, stream) || std::sscanf(line, "PORT %d", &port_) != 1) {
            std::fclose(stream);
            throw std::runtime_error("the FTP test server did not start");
        }
        std::fclose(stream);
    }
    ~FtpTestServer() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int Port() const { return port_; }
    const std::string& LogPath() const { return log_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string log_;
};

}  // namespace quodex::testing
