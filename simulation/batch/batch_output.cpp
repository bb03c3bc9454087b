// Batch output and the steps every mode takes on its sources.
#include "simulation/batch/batch_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/uio.h>
#include <unistd.h>

#include "base/heap_limit.h"
#include "simulation/batch/batch_messages.h"
#include "simulation/evaluation/evaluation_cost.h"
#include "simulation/vectors/grading.h"
#include "simulation/evaluation/source_loader.h"

bool BatchOutput::Colour(const std::string& text) const { return ColourWanted(&text == &out ? 1 : 2); }

namespace {

// The error of a write to standard output that failed, once everything a
// mode wrote there, streamed or gathered, has been flushed and the stream
// closed; 0 when all of it went out.
int StandardOutputError() {
  int error = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) error = errno != 0 ? errno : EIO;
  if (std::fclose(stdout) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  return error;
}

// Drops the first `written` bytes of the two pieces from `first` on; the
// piece the next write begins with (2 when both are gone).
int SkipWritten(iovec (&pieces)[2], int first, std::size_t written) {
  for (; first < 2 && written >= pieces[first].iov_len; ++first) written -= pieces[first].iov_len;
  if (first < 2) {
    pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + written;
    pieces[first].iov_len -= written;
  }
  return first;
}

}  // namespace

// `out` goes with the first piece in one write, past the C library, which
// then never sets up standard output's buffer for a table.
void BatchOutput::Stream(std::string_view text) {
  if (streamError != 0) return;
  errno = 0;
  if (std::fflush(stdout) != 0) streamError = errno != 0 ? errno : EIO;
  iovec pieces[2] = {{out.data(), out.size()}, {const_cast<char*>(text.data()), text.size()}};
  int first = SkipWritten(pieces, 0, 0);
  while (streamError == 0 && first < 2) {
    const ssize_t written = writev(STDOUT_FILENO, pieces + first, 2 - first);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) streamError = written < 0 ? errno : EIO;
    else first = SkipWritten(pieces, first, static_cast<std::size_t>(written));
  }
  out.clear();
}

bool BatchOutput::Flush() const {
  errno = 0;
  std::fwrite(out.data(), 1, out.size(), stdout);
  int error = StandardOutputError();
  if (streamError != 0) error = streamError;
  std::fwrite(err.data(), 1, err.size(), stderr);
  if (error == 0) return true;
  std::fprintf(stderr, "quorvex: write error: %s\n", std::strerror(error));
  return false;
}

int UsageProblem(BatchOutput& output, const std::string& problem) {
  output.err += "quorvex: " + problem + " (see quorvex --help)\n";
  return kExitUsage;
}

int OutOfMemory(BatchOutput& output) {
  output.out += "\nOut of memory\nProgram aborting\n";
  return kExitSourceError;
}

bool CollectFiles(const std::vector<std::string>& args, std::vector<std::string>& files, BatchOutput& output) {
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!optionsEnded && args[i] == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && args[i].starts_with("--")) {
      UsageProblem(output, "unexpected option " + args[i]);
      return false;
    } else {
      files.push_back(args[i]);
    }
  }
  if (std::count(files.begin(), files.end(), kStandardInputName) > 1) {
    UsageProblem(output, "standard input (-) can be read only once");
    return false;
  }
  return true;
}

std::string ShownSourceName(const std::string& file) {
  return file == kStandardInputName ? std::string(kStandardInputShown) : file;
}

CompileOutcome CompileReported(const std::string& file, BatchOutput& output) {
  UserSource source = LoadUserSource(file);
  if (!source.Loaded()) {
    output.err += "quorvex: " + ShownSourceName(file) + ": " + source.problem + "\n";
    return {CompileStatus::FileError, {}, source.problem, nullptr};
  }
  CompileOutcome outcome =
      CompileLinesForRun(SplitSourceText(source.inner.text), TSampledLowMemoryTest{}, kMaxGateEvaluations);
  if (outcome.status == CompileStatus::TooLarge)
    output.err += "quorvex: " + ShownSourceName(file) + ": " + outcome.fileProblem + "\n";
  if (outcome.status == CompileStatus::SchemeError)
    output.err += ErrorReport(ShownSourceName(file), ShownPosition(outcome.error), SplitSourceText(source.inner.text),
                              source.inner.format, output.Colour(output.err));
  return outcome;
}

int ExitCodeOf(const CompileOutcome& outcome, BatchOutput& output) {
  switch (outcome.status) {
    case CompileStatus::Ready: return kExitOk;
    case CompileStatus::FileError: return kExitUsage;
    case CompileStatus::OutOfMemory: return OutOfMemory(output);
    case CompileStatus::SchemeError: case CompileStatus::TooLarge: break;
  }
  return kExitSourceError;
}
