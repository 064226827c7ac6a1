zq_add_bench(bench_protocol SOURCES bench_protocol.cpp LIBS zq_protocol)
