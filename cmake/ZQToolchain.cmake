# Compiler cache, linker and the sanitizer build; included once from the top.
include(CheckLinkerFlag)

# ccache when present. The base folder makes a fresh clone elsewhere hit the
# entries of this one; CCACHE_DISABLE=1 in the environment turns it off.
find_program(ZQ_CCACHE ccache)
if(ZQ_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(zq_launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${ZQ_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${zq_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${zq_launcher})
endif()

# mold links the test programs several times faster than the default linker.
check_linker_flag(CXX -fuse-ld=mold ZQ_LINKER_MOLD)
if(ZQ_LINKER_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# The fuzz build is the one CI build: everything under AddressSanitizer and
# UndefinedBehaviorSanitizer. The coverage the fuzz targets need goes into the
# libraries and the targets only (ZQ_FUZZ_COVERAGE): it slows compiling by
# half, and the test code has nothing to fuzz. No fuzz target links a widget
# library (ZQ_FUZZ_WIDGETS): those compile without coverage and unoptimised,
# in half the time of -O1, and their tests took no longer to run.
set(ZQ_FUZZ_COVERAGE)
set(ZQ_FUZZ_WIDGETS)
if(ZQ_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZQ_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    set(ZQ_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
    set(ZQ_FUZZ_WIDGETS -O0)
endif()

# zq_unoptimised_in_ci(): the folder's own code (tests, data tools) compiles
# about three times faster unoptimised in the sanitizer build; the code under
# test keeps its optimisation, but for the widget libraries (ZQ_FUZZ_WIDGETS).
macro(zq_unoptimised_in_ci)
    if(ZQ_FUZZ)
        add_compile_options(-O0)
    endif()
endmacro()
