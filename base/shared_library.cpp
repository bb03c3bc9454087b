// dlopen and dlsym behind SharedLibrary. Libraries are opened with every
// symbol bound at once (a missing one is a refusal now, not a crash later)
// and kept to themselves (nothing they define leaks into later lookups).
// Closing does not unmap them: tables such a library keeps until the
// process ends stay where the leak checker can name the library.
#include "base/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace {

std::string LoaderReason(const std::string& fallback) {
  const char* reason = dlerror();
  return reason != nullptr ? reason : fallback;
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& file) : file_(file) {
  dlerror();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) problem_ = LoaderReason(file + ": cannot be opened");
}

SharedLibrary::~SharedLibrary() { Close(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : file_(std::move(other.file_)),
      handle_(std::exchange(other.handle_, nullptr)),
      problem_(std::move(other.problem_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::move(other.file_);
    handle_ = std::exchange(other.handle_, nullptr);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

void SharedLibrary::Close() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

void* SharedLibrary::Address(const char* name) {
  if (handle_ == nullptr) {
    if (problem_.empty()) problem_ = file_ + ": not open";
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr && problem_.empty()) problem_ = LoaderReason(file_ + ": no symbol " + name);
  return address;
}
