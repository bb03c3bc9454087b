// File-permission tests mean nothing to the superuser, whom modes do not
// stop, and CI runs as root: such a test runs its body in a child process
// that has given up root for the user nobody.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

inline constexpr uid_t kOrdinaryUser = 65534;

/// Runs `body` as an ordinary user: in a child as nobody (who is given
/// `directory` first) when running as root, else right here. `body`
/// returns "" when all went as expected, else what went wrong, which comes
/// back as the result.
inline std::string AsOrdinaryUser(const std::string& directory, const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string problem;
    if (::chown(directory.c_str(), kOrdinaryUser, kOrdinaryUser) != 0 || ::setgroups(0, nullptr) != 0 ||
        ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0)
      problem = "could not become an ordinary user";
    else
      problem = body();
    [[maybe_unused]] ssize_t ignored = ::write(channel[1], problem.data(), problem.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string problem;
  char buffer[256];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<std::size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child ended on signal " + std::to_string(WTERMSIG(status)) + ": " + problem;
  return problem;
}
