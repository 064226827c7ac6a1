zq_add_bench(bench_engine SOURCES bench_engine.cpp LIBS zq_engine_core)
