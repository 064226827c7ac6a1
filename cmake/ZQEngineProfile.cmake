# The judging engine compiled with g++'s profile feedback. The judgement is
# branchy code whose hot paths the compiler cannot guess: a build of the engine
# library that counts every branch (engine-profile/build/ in the build folder)
# first judges the judge corpus's 9 x 9 and 13 x 13 games, none of them a
# position the benchmarks time, and the engine's own objects are then compiled
# with what the counts say. Nothing the engine computes changes, only how its
# code is laid out. Off under the sanitizers and with other compilers.
set(zq_engine_profile_default OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZQ_FUZZ)
    set(zq_engine_profile_default ON)
endif()
option(ZQ_ENGINE_PROFILE "Compile the judging engine with profile feedback (g++)"
    ${zq_engine_profile_default})
set(ZQ_ENGINE_PROFILE_DIR ${CMAKE_BINARY_DIR}/engine-profile)

# zq_engine_profile_use(targets...): these engine targets are compiled from the
# counts, once they are there.
function(zq_engine_profile_use)
    if(NOT ZQ_ENGINE_PROFILE)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        # Code no training position reaches keeps its usual optimisation.
        target_compile_options(${target} PRIVATE -fprofile-use=${ZQ_ENGINE_PROFILE_DIR}/use
            -fprofile-partial-training -Wno-missing-profile)
        add_dependencies(${target} zq_engine_profile)
    endforeach()
endfunction()

# zq_engine_profile_counts(judge records...): `judge`, a judge program that
# loads an engine library from a folder as the client does, judges each record
# with the counting build. That build has the same folder layout as this one:
# the compiler names a file-local function's counts by its object's path.
function(zq_engine_profile_counts judge)
    if(NOT ZQ_ENGINE_PROFILE)
        return()
    endif()
    file(GLOB_RECURSE engine_files CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
        ${PROJECT_SOURCE_DIR}/engine/*.txt ${PROJECT_SOURCE_DIR}/engine/*.map)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    set(counting_flags "-fprofile-generate=${ZQ_ENGINE_PROFILE_DIR}/counts -fprofile-update=single")
    add_custom_command(OUTPUT ${ZQ_ENGINE_PROFILE_DIR}/counted
        COMMAND ${CMAKE_COMMAND}
            -DSOURCE=${PROJECT_SOURCE_DIR} -DDIR=${ZQ_ENGINE_PROFILE_DIR}
            -DBUILD_DIR=${CMAKE_BINARY_DIR} -DGENERATOR=${CMAKE_GENERATOR}
            -DCOMPILER=${CMAKE_CXX_COMPILER} -DC_COMPILER=${CMAKE_C_COMPILER}
            -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
            "-DFLAGS=${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${counting_flags}"
            -DJUDGE=$<TARGET_FILE:${judge}> "-DRECORDS=${ARGN}"
            -P ${PROJECT_SOURCE_DIR}/cmake/ZQEngineProfileRun.cmake
        DEPENDS ${judge} ${ARGN} ${engine_files}
            ${PROJECT_SOURCE_DIR}/cmake/ZQEngineProfileRun.cmake
        COMMENT "Counting the judging engine's branches over the training records"
        VERBATIM)
    add_custom_target(zq_engine_profile DEPENDS ${ZQ_ENGINE_PROFILE_DIR}/counted)
endfunction()
