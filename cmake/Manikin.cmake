# Compiler settings, and the functions with which every folder declares its target.

add_compile_options(-Wall -Wextra -Woverloaded-virtual -fno-semantic-interposition)
add_compile_definitions(QT_NO_KEYWORDS)
add_link_options(-fuse-ld=mold)
if(CMAKE_BUILD_TYPE STREQUAL Release)
    add_link_options(LINKER:--no-undefined)
endif()

# manikin_library(<target> FOLDERS <folder>... [EXCLUDE <regex>] [ALWAYS_OPTIMIZE] [PUBLIC <target>...] [PRIVATE ...])
# A shared library of every source below the folders. Third-party targets are always PRIVATE.
function(manikin_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg ALWAYS_OPTIMIZE EXCLUDE "FOLDERS;PUBLIC;PRIVATE")
    list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDERS})
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    if(NOT sources)
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
        return()
    endif()
    add_library(${target} SHARED ${sources})
    # Calls between a library's own functions, virtual ones included, are bound when it is linked: there are then far
    # fewer symbols for the loader to look up when the host starts.
    target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_ALWAYS_OPTIMIZE)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
    endif()
endfunction()

# Mesa's software driver and Qt's GLX plugin are unloaded before the process ends, and the leak checker then cannot
# name the allocations that they still hold. Under the address sanitizer, window tests keep both loaded.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[a-z,]*address")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(system_libraries /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    find_file(mesa_software_driver swrast_dri.so PATHS ${system_libraries}/dri NO_DEFAULT_PATH)
    find_file(qt_glx_plugin libqxcb-glx-integration.so PATHS ${system_libraries}/qt6/plugins/xcbglintegrations
              NO_DEFAULT_PATH)
    if(mesa_software_driver AND qt_glx_plugin)
        set(MANIKIN_KEEP_GL_DRIVER "${asan_runtime}:${mesa_software_driver}:${qt_glx_plugin}")
    endif()
endif()

# manikin_test(<target> LABEL <label> [WINDOW] [SERIAL] [SOURCES <file>...] LINK <target>...)
# A GoogleTest program of the folder's sources. Each test runs in a process of its own; with WINDOW, also on a display
# of its own, under a QApplication; with SERIAL, while no other test runs (for measures that a busy machine skews).
function(manikin_test target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW;SERIAL" "LABEL;TIMEOUT" "SOURCES;LINK;ENVIRONMENT")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 300)
    endif()
    if(NOT arg_SOURCES)
        file(GLOB arg_SOURCES CONFIGURE_DEPENDS *.cpp)
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_compile_options(${target} PRIVATE -O0)  # Test code spends its time in the compiler.
    target_link_libraries(${target} PRIVATE ${arg_LINK} ManikinTestSupport)
    set(environment ${arg_ENVIRONMENT})
    if(arg_WINDOW AND MANIKIN_KEEP_GL_DRIVER)
        list(APPEND environment MANIKIN_TEST_PRELOAD=${MANIKIN_KEEP_GL_DRIVER})
    endif()
    # The variables go on the command that discovers and runs the tests: as a test property, all but the first of
    # several would be lost on the way through discovery.
    set(launcher)
    if(environment)
        set(launcher ${CMAKE_COMMAND} -E env ${environment})
    endif()
    if(arg_WINDOW)
        target_link_libraries(${target} PRIVATE ManikinWindowTestMain)
        list(APPEND launcher ${PROJECT_SOURCE_DIR}/tests/support/with-display)
    else()
        target_link_libraries(${target} PRIVATE ManikinTestMain)
    endif()
    if(launcher)
        set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${arg_LABEL} TIMEOUT ${arg_TIMEOUT} RUN_SERIAL ${arg_SERIAL})
endfunction()
