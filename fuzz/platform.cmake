zq_add_fuzzer(fuzz_peres SOURCES fuzz_peres.cpp LIBS zq_platform_peres)
zq_add_fuzzer(fuzz_profile SOURCES fuzz_profile.cpp LIBS zq_platform_profile)
