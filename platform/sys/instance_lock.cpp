// One copy at a time: an advisory lock on a file in the program directory.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace plat {

namespace {
constexpr const char* kLockFileName = "zembrapp.lck";
int g_lock_fd = -1;  // held open (and locked) until the process ends
}  // namespace

bool another_copy_running() {
  if (g_lock_fd >= 0) return false;  // this process holds the lock already
  // Close-on-exec, so that a program started from here (a print command) cannot keep the
  // lock alive after this copy has ended.
  int fd = ::open(program_file(kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;  // a directory we cannot write: nobody else can lock it either
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    g_lock_fd = fd;
    return false;
  }
  bool held = errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace plat
