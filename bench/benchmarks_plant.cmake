# The plant-scale benchmark plant (make_plant <folder>) and the station's benchmarks on it.
add_executable(make_plant make_plant.cpp)
target_link_libraries(make_plant PRIVATE jobtrack_core SQLite::SQLite3)
target_compile_definitions(make_plant PRIVATE JT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
jt_add_benchmark(bench_station bench_station.cpp)
