# The catalogue's folder is not part of the fuzz build, so its sources come in directly.
file(GLOB zq_fuzz_chess_action_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/protocol/actions/*.cpp)
zq_add_fuzzer(fuzz_chess_receive SOURCES fuzz_chess_receive.cpp ${zq_fuzz_chess_action_sources}
    LIBS zq_protocol zq_go zq_chess)
