// How many threads the batch modes spread their work over: the machine's
// cores, or QUORVEX_THREADS, or the command line's --threads N.
#pragma once

#include <string>
#include <vector>

/// The largest count accepted.
inline constexpr int kMaxThreads = 256;

/// QUORVEX_THREADS when it is a count from 1 to kMaxThreads, otherwise the
/// number of cores (at least 1).
int DefaultThreadCount();

/// `threads` when the command line gave a count (not 0), otherwise
/// DefaultThreadCount(): asked only by modes that spread their work, since
/// counting the cores reads a system file at every start.
int ThreadsOrDefault(int threads);

/// Removes "--threads N" or "--threads=N" from `args` (before any "--") and
/// sets `threads`; false with `problem` when N is not a count from 1 to
/// kMaxThreads.
bool TakeThreadsOption(std::vector<std::string>& args, int& threads, std::string& problem);
