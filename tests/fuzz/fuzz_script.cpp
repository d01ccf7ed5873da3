// The harness's script reader: the input is a script, read line by line and parsed; a
// command that parses carries only what its grammar allows.
#include <cstdio>

#include "platform/backend/headless/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* in = ::fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!in) return 0;
  plat::headless::ScriptReader reader(in);
  std::string line, why;
  int line_no = 0, previous = 0;
  while (reader.next(line, line_no)) {
    FUZZ_CHECK(line_no > previous);
    previous = line_no;
    plat::headless::Command command;
    if (!plat::headless::parse_command(line, line_no, command, why)) {
      FUZZ_CHECK(!why.empty());
      continue;
    }
    FUZZ_CHECK(command.line == line_no);
    plat::headless::is_configuration(command.op);
  }
  std::fclose(in);
  return 0;
}
