# Run by ctest before the tests of one program: one ctest test per gtest suite,
# so that a suite's cases share the program's start, which under the
# sanitizers and Qt costs more than most cases, and its SetUpTestSuite. A case
# named by a sweep pattern is a test of its own, labelled "sweep".
#
# Set by the program's stub: ZQ_PROGRAM, ZQ_EXE, ZQ_STUB, ZQ_LIST (the cache
# of the program's tests, rebuilt when the program or its rules are newer),
# ZQ_ENV, ZQ_PEERS (ON: each test holds a slot of the "peers" resource, a suite
# matching ZQ_TWO_CLIENTS two), ZQ_SWEEPS (regexes of gtest names),
# ZQ_FONT_SUITES (a regex of suites that run once for each family of
# ZQ_FONT_SETS, drawing Arial in that family through the fontconfig file
# ZQ_FONT_DIR/Arial-<family without blanks>.conf: one test each, named
# <suite>@<family without blanks>).

if(NOT EXISTS "${ZQ_EXE}")
    add_test("${ZQ_PROGRAM}_NOT_BUILT" "${ZQ_PROGRAM}_NOT_BUILT")
    return()
endif()

function(zq_write_suite_tests)
    execute_process(COMMAND "${ZQ_EXE}" --gtest_list_tests
        OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ZQ_EXE} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
    endif()
    # The values of parameterised cases follow a '#'; they may hold anything.
    string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
    string(REPLACE ";" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites)
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ ]+)\\.[ ]*$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set(cases_${suite})
        elseif(line MATCHES "^  ([^ ]+)[ ]*$" AND DEFINED suite)
            list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
        endif()
    endforeach()

    set(out "")
    # The second client's runner is started by the two-client tests, never on its own.
    list(REMOVE_ITEM suites SecondClientRole)
    foreach(suite IN LISTS suites)
        set(resources)
        set(two_clients OFF)
        if(ZQ_PEERS AND "${suite}." MATCHES "${ZQ_TWO_CLIENTS}")
            set(resources "peers:2")
            set(two_clients ON)
        elseif(ZQ_PEERS)
            set(resources "peers:1")
        endif()
        # Sweeps and two-client cases are long: each runs as a test of its own.
        set(rest)
        foreach(case IN LISTS cases_${suite})
            set(name "${suite}.${case}")
            set(labels)
            foreach(pattern IN LISTS ZQ_SWEEPS)
                if(name MATCHES "${pattern}")
                    set(labels LABELS sweep)
                endif()
            endforeach()
            if(labels OR two_clients)
                zq_suite_test("${name}" "${name}" 500 "${resources}" ${labels})
            else()
                list(APPEND rest "${name}")
            endif()
        endforeach()
        if(NOT rest)
            continue()
        endif()
        set(filter "${suite}.*")
        list(LENGTH rest kept)
        list(LENGTH cases_${suite} all)
        if(NOT kept EQUAL all)
            string(JOIN ":" filter ${rest})
        endif()
        if(NOT "${ZQ_FONT_SUITES}" STREQUAL "" AND "${suite}" MATCHES "${ZQ_FONT_SUITES}")
            set(font_filter "${filter}")
            foreach(family IN LISTS ZQ_FONT_SETS)
                string(REPLACE " " "" set "${family}")
                set(suite_env ";FONTCONFIG_FILE=${ZQ_FONT_DIR}/Arial-${set}.conf;ZQ_ARIAL_AS=${family}")
                zq_suite_test("${suite}@${set}" "${font_filter}" "${kept}" "${resources}")
                # ZQ_FONT_OTHER_CASES ("suite=pattern"): what the later families run of that suite.
                if("${ZQ_FONT_OTHER_CASES}" MATCHES "^([^=]+)=(.*)$")
                    if("${suite}" STREQUAL "${CMAKE_MATCH_1}")
                        set(font_filter "${suite}.${CMAKE_MATCH_2}")
                    endif()
                endif()
            endforeach()
            set(suite_env)
            continue()
        endif()
        zq_suite_test("${suite}" "${filter}" "${kept}" "${resources}")
    endforeach()
    file(WRITE "${ZQ_LIST}" "${out}")
endfunction()

# Appends to out the lines of one test: its name, the filter of its cases, a
# cost that starts the longest first, the resources it holds, more properties;
# suite_env adds to its environment.
macro(zq_suite_test name filter cost resources)
    string(APPEND out "add_test([=[${name}]=] [=[${ZQ_EXE}]=] [=[--gtest_filter=${filter}]=])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES COST ${cost} TIMEOUT 600"
        " SKIP_RETURN_CODE 77 ENVIRONMENT [=[${ZQ_ENV}${suite_env}]=] ${ARGN})\n")
    if(NOT "${resources}" STREQUAL "")
        string(APPEND out "set_tests_properties([=[${name}]=] PROPERTIES RESOURCE_GROUPS ${resources})\n")
    endif()
endmacro()

if(NOT EXISTS "${ZQ_LIST}" OR "${ZQ_EXE}" IS_NEWER_THAN "${ZQ_LIST}"
   OR "${ZQ_STUB}" IS_NEWER_THAN "${ZQ_LIST}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${ZQ_LIST}")
    zq_write_suite_tests()
endif()
include("${ZQ_LIST}")
