zq_add_bench(bench_chess SOURCES bench_chess.cpp LIBS zq_chess Qt6::Core)
