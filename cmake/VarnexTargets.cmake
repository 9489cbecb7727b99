# Target helpers: every library is the set of .cpp files under one source folder, and every test
# executable the set under the mirrored folder of tests/, so adding a file needs no CMake edit.

function(varnex_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Woverloaded-virtual
                                             -Wno-missing-field-initializers -Werror)
    # GCC 12 reports -Wrestrict and -Wmaybe-uninitialized inside the standard library's own headers
    # (std::string and std::regex inlined at -O2 and above); GCC 13 no longer does. Only those two
    # are silenced, only there, so every other warning still fails the build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
    endif()
endfunction()

# varnex_library(<name> DIRS <folders under src/> LINKS <libraries>)
function(varnex_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        # A folder with headers only so far still gives its dependants the include path and links.
        add_library(varnex_${name} INTERFACE)
        target_include_directories(varnex_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(varnex_${name} INTERFACE ${ARG_LINKS})
        return()
    endif()
    add_library(varnex_${name} STATIC ${sources})
    target_include_directories(varnex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(varnex_${name} PUBLIC ${ARG_LINKS})
    target_compile_definitions(varnex_${name} PUBLIC VARNEX_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
    varnex_warnings(varnex_${name})
endfunction()

# varnex_tests(<name> DIRS <folders under tests/> LINKS <libraries> [NO_LEAK_CHECK])
# NO_LEAK_CHECK: the sanitizer build still checks memory errors but not leaks, for tests that run
# code (the GL driver's compiled shaders) whose allocations the leak checker cannot attribute.
function(varnex_tests name)
    cmake_parse_arguments(ARG "NO_LEAK_CHECK" "" "DIRS;LINKS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE varnex_test_main ${ARG_LINKS})
    target_compile_definitions(${name} PRIVATE VARNEX_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
    varnex_warnings(${name})
    set(leak_check "ASAN_OPTIONS=reset:")
    if(ARG_NO_LEAK_CHECK)
        set(leak_check "ASAN_OPTIONS=set:detect_leaks=0")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
                         PROPERTIES ENVIRONMENT "VARNEX_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}"
                                    ENVIRONMENT_MODIFICATION "${leak_check}" TIMEOUT 120)
endfunction()
