# A scan while another station holds the database: how long the window is frozen.
jt_add_benchmark(bench_busy bench_busy.cpp)
target_link_libraries(bench_busy PRIVATE Qt6::Test)
