/// @file The desktop's analytics log.
#include "host/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "engine/platform/FileUtils.h"

namespace host {

// Appends one event as a tab-separated line stamped in UTC. The whole line is built in memory
// first, because O_APPEND places each write call at the end of the file, and a single call keeps
// the line in one piece.
bool appendEventLine(const std::string& file, const std::string& name,
                     const std::vector<std::int64_t>& values) {
  const auto slash = file.find_last_of('/');
  if (slash != std::string::npos &&
      !engine::FileUtils::instance().createDirectory(file.substr(0, slash + 1)))
    return false;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string line = std::string(stamp) + "\t" + name;
  for (std::int64_t v : values) line += "\t" + std::to_string(v);
  line += "\n";

  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ssize_t n;
  do {
    n = ::write(fd, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  // A short write is not continued but reported as failure, and close runs before whole is tested
  // so the descriptor is released either way.
  const bool whole = n == static_cast<ssize_t>(line.size());
  return ::close(fd) == 0 && whole;
}

}  // namespace host
