#pragma once
// Counts every heap allocation of a benchmark binary that links tavo_bench_allocator: each
// operator new, and each malloc (the link wraps it, so the engine's direct calls, such as its
// routine frame pool, count too). For checking that steady play allocates nothing:
//
//   size_t before = bench::AllocationCount();
//   ... frames ...
//   state.counters["allocs/frame"] = double(bench::AllocationCount() - before) / frames;
#include <cstddef>

namespace bench {

size_t AllocationCount();

}  // namespace bench
