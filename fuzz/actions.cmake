zq_add_fuzzer(fuzz_action_receive SOURCES fuzz_action_receive.cpp
    LIBS zq_protocol_actions zq_protocol zq_go)
