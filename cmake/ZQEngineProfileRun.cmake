# Run by the build (see ZQEngineProfile.cmake): builds the counting engine
# library in DIR/build, lets JUDGE judge every record with it, and lays its
# count files out under the names the engine's own objects in BUILD_DIR look
# for: the path of the object with every "/" as "#".
set(counting ${DIR}/build)
string(TOUPPER "${BUILD_TYPE}" config)

# Quiet unless it fails.
function(run)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE output
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${output}")
    endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE} -B ${counting} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_FLAGS_${config}= -DCMAKE_CXX_FLAGS=${FLAGS}
    # A cached counting object would count into the folder it was first built for.
    -DCMAKE_CXX_COMPILER_LAUNCHER=env
    -DZQ_ENGINE_PROFILE=OFF -DZQ_TESTS=OFF -DZQ_BENCH=OFF)
run(${CMAKE_COMMAND} --build ${counting} --target Vantor5M)

file(REMOVE_RECURSE ${DIR}/counts ${DIR}/use)
foreach(record IN LISTS RECORDS)
    run(${JUDGE} -l ${counting}/bin ${record})
endforeach()
file(GLOB counts ${DIR}/counts/*.gcda)
if(NOT counts)
    message(FATAL_ERROR "the counting engine wrote no counts into ${DIR}/counts")
endif()
string(REPLACE "/" "#" from "${counting}/")
string(REPLACE "/" "#" to "${BUILD_DIR}/")
file(MAKE_DIRECTORY ${DIR}/use)
foreach(count IN LISTS counts)
    get_filename_component(name ${count} NAME)
    string(REPLACE "${from}" "${to}" name "${name}")
    file(COPY_FILE ${count} ${DIR}/use/${name})
endforeach()
file(TOUCH ${DIR}/counted)
