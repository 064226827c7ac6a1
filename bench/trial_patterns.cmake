zq_add_bench(bench_trial_patterns SOURCES bench_trial_patterns.cpp LIBS zq_engine_core)
target_compile_definitions(bench_trial_patterns PRIVATE
    ZQ_ENGINE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/engine/corpus")
