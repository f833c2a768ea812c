# The office windows on the plant-scale plant: opening order entry, the permanent archive and the
# job data browser, choosing a job, archiving 1,000 jobs, printing the location report to PDF.
jt_add_benchmark(bench_office bench_office.cpp)
