# One move repainted point by point next to a full repaint of the Go board.
zq_add_bench(bench_board_view SOURCES bench_board_view.cpp LIBS zq_go_view)
add_dependencies(bench_board_view zq_resource_set)
target_compile_definitions(bench_board_view PRIVATE ZQ_PROGRAM_DIR="${ZQ_PROGRAM_DIR}")
