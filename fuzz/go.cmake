zq_add_fuzzer(fuzz_sgf SOURCES fuzz_sgf.cpp LIBS zq_go)
