// A fresh, empty directory of a test's own, /tmp/zem-NAME-XXXXXX, for as long as the object
// lives; it goes with all it holds when the object does. A fixture that holds one as a
// member has a new directory for every test.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
 public:
  explicit TempDir(const std::string& name);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string path;
};

}  // namespace testsupport
