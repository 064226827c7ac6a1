zq_add_bench(bench_engine SOURCES bench_engine.cpp LIBS zq_engine_core)
target_compile_definitions(bench_engine PRIVATE
    ZQ_ENGINE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/engine/corpus")
