// quorvex_make_help SOURCE OUTPUT: compiles a help source into a help file.
// The output is written through a scratch name and renamed into place, so
// a failed build never leaves a half-written help file behind.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "framework/help/help_file.h"
#include "framework/help/help_source.h"
#include "framework/streams/stream.h"

namespace {

bool ReadSource(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad() && in.is_open();
}

bool WriteHelpFile(const THelpFileWriter& writer, const std::string& path) {
  const std::string scratch = path + ".tmp";
  bool ok = false;
  {
    TBufStream out(scratch, stCreate, 1024);
    ok = out.Ok() && writer.WriteTo(out);
  }
  ok = ok && std::rename(scratch.c_str(), path.c_str()) == 0;
  if (!ok)
    std::remove(scratch.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorvex_make_help SOURCE OUTPUT\n";
    return 2;
  }
  std::string source;
  if (!ReadSource(argv[1], source)) {
    std::cerr << argv[1] << ": cannot read\n";
    return 2;
  }
  THelpFileWriter writer;
  std::string error;
  if (!CompileHelpSource(source, writer, error)) {
    std::cerr << argv[1] << ": " << error << '\n';
    return 1;
  }
  if (!WriteHelpFile(writer, argv[2])) {
    std::cerr << argv[2] << ": cannot write\n";
    return 2;
  }
  return 0;
}
