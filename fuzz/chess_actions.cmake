zq_add_fuzzer(fuzz_chess_receive SOURCES fuzz_chess_receive.cpp
    LIBS zq_protocol_actions zq_protocol zq_go zq_chess)
