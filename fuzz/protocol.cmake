zq_add_fuzzer(fuzz_codec SOURCES fuzz_codec.cpp LIBS zq_protocol)
zq_add_fuzzer(fuzz_frames SOURCES fuzz_frames.cpp LIBS zq_protocol)
