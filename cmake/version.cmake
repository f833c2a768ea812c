# The program's version: the release below, and a build number every commit raises (the number
# of commits of the checkout), so that a package built later installs over one built earlier.
#   include()d by CMakeLists.txt: sets JT_VERSION, and reconfigures when the checkout moves.
#   cmake -DJT_SOURCE=<checkout> -P cmake/version.cmake: prints the version of that checkout.
set(JT_RELEASE 1.1)

function(jt_version source out)
    find_program(JT_GIT git)
    set(count 0)  # not a git checkout (an exported tree)
    if(JT_GIT)
        execute_process(COMMAND ${JT_GIT} -C ${source} rev-list --count HEAD
            OUTPUT_VARIABLE counted OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
            RESULT_VARIABLE failed)
        if(NOT failed AND counted MATCHES "^[0-9]+$")
            set(count ${counted})
        endif()
    endif()
    set(${out} ${JT_RELEASE}.${count} PARENT_SCOPE)
endfunction()

# The commit built and its date (for the package's changelog); "unknown" outside a git checkout.
function(jt_commit source hash date)
    find_program(JT_GIT git)
    set(${hash} unknown PARENT_SCOPE)
    set(${date} "Thu, 01 Jan 1970 00:00:00 +0000" PARENT_SCOPE)
    if(NOT JT_GIT)
        return()
    endif()
    execute_process(COMMAND ${JT_GIT} -C ${source} log -1 --format=%h%n%aD
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND found MATCHES "^([0-9a-f]+)\n(.+)$")
        set(${hash} ${CMAKE_MATCH_1} PARENT_SCOPE)
        set(${date} ${CMAKE_MATCH_2} PARENT_SCOPE)
    endif()
endfunction()

# Each commit, merge or checkout writes the checkout's HEAD log: the version is computed again.
function(jt_watch_checkout source)
    find_program(JT_GIT git)
    if(NOT JT_GIT)
        return()
    endif()
    execute_process(COMMAND ${JT_GIT} -C ${source} rev-parse --path-format=absolute
        --git-path logs/HEAD OUTPUT_VARIABLE log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
        RESULT_VARIABLE failed)
    if(NOT failed AND EXISTS "${log}")
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${log})
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    jt_version(${JT_SOURCE} version)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${version})
endif()
