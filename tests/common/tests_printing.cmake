# Reading printed PDF pages back (text, word places, bar codes), for every printing test.
add_library(printoutcheck STATIC common/printout_check.cpp common/printout_check.h)
target_link_libraries(printoutcheck PUBLIC Qt6::Core Qt6::Gui)
target_include_directories(printoutcheck PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/common)

jt_add_test(test_printer common/test_printer.cpp)
jt_add_test(test_report_page_frame common/test_report_page_frame.cpp)
target_link_libraries(test_printer PRIVATE printoutcheck)
target_link_libraries(test_report_page_frame PRIVATE printoutcheck)
