# The accounting program's real exports, read where they stand (beside the checkout in CI).
set(JT_IIF_EXPORTS "${CMAKE_SOURCE_DIR}/../shared/data/iif" CACHE PATH
    "Folder of the real IIF exports the import tests read")
jt_add_test(test_iif_import import/test_iif_import.cpp)
target_compile_definitions(test_iif_import PRIVATE JT_IIF_EXPORTS="${JT_IIF_EXPORTS}")
jt_add_test(test_frm_qb_cust_import import/test_frm_qb_cust_import.cpp)
