list(APPEND JT_CORE_SOURCES
    src/orders/work_order_report.cpp)
list(APPEND JT_UI_SOURCES
    src/orders/work_order_print.cpp)
