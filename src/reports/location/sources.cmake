list(APPEND JT_CORE_SOURCES
    src/reports/location/csr_report_data.cpp
    src/reports/location/csr_report_pages.cpp
    src/reports/location/location_names.cpp
    src/reports/location/location_report_data.cpp
    src/reports/location/location_report_pages.cpp
    src/reports/location/location_window_data.cpp
    src/reports/location/schedule.cpp)
list(APPEND JT_UI_SOURCES
    src/reports/location/frm_csr_rpt.cpp
    src/reports/location/frm_location.cpp)
