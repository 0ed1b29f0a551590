#pragma once
// The benchmarks that time a step at every size of the data file: 20,000 visits over one year,
// 200,000 over ten, 1,000,000 over fifty (the same clinic, one to fifty years old).
//   bench_x                  every size, each in a process of its own (so each peak memory and
//                            cache is its own)
//   bench_x VISITS YEARS     one size
// Returns the exit code: run's for one size, the number of sizes whose run failed for all.
int RunEachSize(int argc, char** argv, int (*run)(int visits, int years));
