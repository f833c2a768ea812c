list(APPEND JT_CORE_SOURCES
    src/import/iif_rows.cpp
    src/import/customer_merge.cpp
    src/import/customer_import.cpp
    src/import/import_files.cpp)
list(APPEND JT_UI_SOURCES
    src/import/frm_qb_cust_import.cpp
    src/import/frm_path_qb.cpp
    src/import/help_windows.cpp)
