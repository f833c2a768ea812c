# The IIF import of the Windows 2024 export, on the plant-scale plant when JT_BENCH_PLANT names it.
jt_add_benchmark(bench_import bench_import.cpp)
