// One copy at a time: an advisory lock on the program directory itself, which no removal of a
// file inside it can undo.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace plat {

namespace {
int g_lock_fd = -1;  // held open (and locked) until the process ends
}  // namespace

bool another_copy_running() {
  if (g_lock_fd >= 0) return false;  // this process holds the lock already
  // Close-on-exec, so that a program started from here (a print command) cannot keep the
  // lock alive after this copy has ended.
  int fd = ::open(program_dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;  // a directory we cannot read: nobody else can lock it either
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    g_lock_fd = fd;
    remove_stale_scratch_files();
    return false;
  }
  bool held = errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace plat
