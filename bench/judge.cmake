# The territory judgement on the 19x19 corpus and game set next to GNU Go's over GTP.
zq_add_bench(bench_judge SOURCES bench_judge.cpp LIBS zq_judge_position Qt6::Core)
add_dependencies(bench_judge Vantor5M)
target_compile_definitions(bench_judge PRIVATE
    ZQ_JUDGE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/engine/corpus"
    ZQ_JUDGE_GAMES19_DIR="${PROJECT_SOURCE_DIR}/tests/engine/games19"
    ZQ_JUDGE_LIBRARY_DIR="$<TARGET_FILE_DIR:Vantor5M>")
