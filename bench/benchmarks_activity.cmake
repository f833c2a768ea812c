# The activity reports on the plant-scale plant (JT_BENCH_PLANT names its database).
jt_add_benchmark(bench_activity bench_activity.cpp)
