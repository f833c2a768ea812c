# The accounting program's real exports, read where they stand (beside the checkout in CI).
set(JT_IIF_EXPORTS "${CMAKE_SOURCE_DIR}/../shared/data/iif" CACHE PATH
    "Folder of the real IIF exports the import tests read")
jt_add_test(test_iif_import import/test_iif_import.cpp)
target_compile_definitions(test_iif_import PRIVATE JT_IIF_EXPORTS="${JT_IIF_EXPORTS}")
jt_add_test(test_frm_qb_cust_import import/test_frm_qb_cust_import.cpp)
# A large import beside a station posting from another process.
add_executable(posting_station import/posting_station.cpp)
target_link_libraries(posting_station PRIVATE jobtrack_core)
jt_add_test(test_import_beside_postings import/test_import_beside_postings.cpp)
target_compile_definitions(test_import_beside_postings PRIVATE
    POSTING_STATION="$<TARGET_FILE:posting_station>")
add_dependencies(test_import_beside_postings posting_station)
