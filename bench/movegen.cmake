# The move generator (ThinkMove, GetSuggestion) on corpus prefixes next to GNU
# Go's genmove over GTP.
zq_add_bench(bench_movegen SOURCES bench_movegen.cpp LIBS zq_engine Qt6::Core)
target_compile_definitions(bench_movegen PRIVATE
    ZQ_MOVEGEN_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/engine/corpus")
