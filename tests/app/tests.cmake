jt_add_test(test_window_captions app/test_window_captions.cpp)
jt_add_test(test_window_keys app/test_window_keys.cpp)

# The new-plant command is run as the program itself.
jt_add_test(test_new_plant app/test_new_plant.cpp)
target_compile_definitions(test_new_plant PRIVATE JOBTRACKING="$<TARGET_FILE:jobtracking>"
    BADGE_PICTURES="$<TARGET_FILE:badge_pictures>")
add_dependencies(test_new_plant jobtracking badge_pictures)
