# A posting through the station's posting code beside a bare insert of the same two rows.
jt_add_benchmark(bench_posting bench_posting.cpp)
