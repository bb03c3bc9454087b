// A shared library opened while the program runs, for modes that need a
// large library the other modes should not pay for at start-up: opened on
// demand, its functions looked up by their declared types, closed with the
// object.
#pragma once

#include <string>
#include <type_traits>

class SharedLibrary {
 public:
  /// Opens `file` (a name such as "libgvc.so.6", searched for as the
  /// dynamic loader searches); when it cannot, the object stays closed and
  /// Problem() holds the loader's reason.
  explicit SharedLibrary(const std::string& file);
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  const std::string& File() const { return file_; }
  /// Why the library, or the first function asked for that it lacks,
  /// could not be had; empty while all went well.
  const std::string& Problem() const { return problem_; }

  /// The function `name` of the type `Function` (spelt from its declaration:
  /// `Find<decltype(gvContext)>("gvContext")`), or nullptr with
  /// Problem() set when the library is closed or lacks it.
  template <typename Function>
  Function* Find(const char* name) {
    static_assert(std::is_function_v<Function>, "Find looks up functions");
    return reinterpret_cast<Function*>(Address(name));
  }

 private:
  void* Address(const char* name);
  void Close();

  std::string file_;
  void* handle_ = nullptr;
  std::string problem_;
};
