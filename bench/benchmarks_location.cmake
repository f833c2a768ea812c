# The location, past-due and CSR morning reports' data and the location window's job change, on the
# plant-scale benchmark plant named by JT_BENCH_PLANT.
jt_add_benchmark(bench_location bench_location.cpp)
