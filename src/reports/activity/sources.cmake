list(APPEND JT_CORE_SOURCES
    src/reports/activity/activity_header.cpp
    src/reports/activity/activity_report.cpp
    src/reports/activity/activity_rows.cpp
    src/reports/activity/daily_listing.cpp
    src/reports/activity/daily_report.cpp
    src/reports/activity/hours_text.cpp
    src/reports/activity/job_listing.cpp
    src/reports/activity/listing_report.cpp
    src/reports/activity/report_pages.cpp
    src/reports/activity/time_card.cpp)
list(APPEND JT_UI_SOURCES
    src/reports/activity/frm_activity.cpp
    src/reports/activity/frm_daily.cpp
    src/reports/activity/frm_listings.cpp
    src/reports/activity/frm_time_clock.cpp)
