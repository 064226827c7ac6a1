# zq_add_version_note(<target> [VERSION a.b.c.d])
# Writes the four version numbers (default: the project's) into the target as an
# ELF note section ".note.zq.version": owner "ZQGo", type 1, four 32-bit numbers.
# readelf -n shows it; platform::FileVersion reads it back.
function(zq_add_version_note target)
    cmake_parse_arguments(ARG "" "VERSION" "" ${ARGN})
    if(NOT ARG_VERSION)
        set(ARG_VERSION ${PROJECT_VERSION})
    endif()
    string(REPLACE "." ";" numbers "${ARG_VERSION}")
    list(LENGTH numbers count)
    while(count LESS 4)
        list(APPEND numbers 0)
        math(EXPR count "${count} + 1")
    endwhile()
    list(GET numbers 0 1 2 3 numbers)
    foreach(n IN LISTS numbers)
        if(NOT n MATCHES "^[0-9]+$")
            message(FATAL_ERROR "zq_add_version_note: ${ARG_VERSION} is not a version of four numbers")
        endif()
    endforeach()
    string(REPLACE ";" "u, " desc "${numbers}")
    set(source ${CMAKE_CURRENT_BINARY_DIR}/zq_version_note_${target}.c)
    file(CONFIGURE OUTPUT ${source} CONTENT [[
/* Generated: the version note of @target@. */
struct zq_version_note {
    unsigned int namesz, descsz, type;
    char name[8];
    unsigned int desc[4];
};
__attribute__((used, section(".note.zq.version"), aligned(4)))
static const struct zq_version_note zq_version_note = {5, 16, 1, "ZQGo", {@desc@u}};
]] @ONLY)
    target_sources(${target} PRIVATE ${source})
    # AddressSanitizer would pad the note with a red zone, which readers take
    # for a broken note.
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES LANGUAGE C
        COMPILE_OPTIONS "$<$<BOOL:${ZQ_FUZZ}>:-fno-sanitize=all>")
endfunction()
