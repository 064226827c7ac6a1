zq_add_fuzzer(fuzz_chess_record SOURCES fuzz_chess_record.cpp LIBS zq_chess)
