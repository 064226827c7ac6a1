# A chat line of 100 KB shown in a full chat pane, next to an ordinary line.
zq_add_bench(bench_html_pane SOURCES bench_html_pane.cpp LIBS zq_platform_htmlpane zq_shell)
