// The marks that a benchmark's run sets for what is read from outside.
#pragma once

namespace testing_support {

// The CPU of a run is read from outside (scripts/bench): Wine opens files in
// its server, so /proc/self is not this process here. The run marks the tick
// from which it counts and the last one as empty files of these names in the
// folder that ZENTROVA_BENCH_MARKS names; without it, nothing.
void Mark(const wchar_t* name);
// Until the reader has removed that mark, or for the timeout at the most: a
// process that ends takes its CPU count with it.
void AwaitMarkTaken(const wchar_t* name, unsigned timeoutMs);

} // namespace testing_support
