# The start of the client to its login window, through the updater and
# without it, next to an empty Qt window's start (run under xvfb-run -a and
# flock /tmp/zq-demo-ports.lock).
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZQ_BENCH_XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(startup_empty_window startup_empty_window.cpp)
target_link_libraries(startup_empty_window PRIVATE Qt6::Widgets)
set_target_properties(startup_empty_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
zq_add_bench(bench_startup SOURCES bench_startup.cpp LIBS Qt6::Core PkgConfig::ZQ_BENCH_XCB)
add_dependencies(bench_startup startup_empty_window ZQGo ZQGoUpGrade Vantor5M zq_resource_set)
target_compile_definitions(bench_startup PRIVATE
    ZQ_PROGRAM_DIR="${ZQ_PROGRAM_DIR}"
    ZQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZQ_EMPTY_WINDOW_PROGRAM="$<TARGET_FILE:startup_empty_window>")
target_include_directories(bench_startup PRIVATE ${PROJECT_SOURCE_DIR})
