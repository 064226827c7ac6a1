zq_add_fuzzer(fuzz_engine_moves SOURCES fuzz_engine_moves.cpp LIBS zq_engine)
