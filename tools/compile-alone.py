#!/usr/bin/env python3
"""compile-alone.py <unity build folder> <jobs>: checks that every source of a
unity build compiles on its own. A unity batch compiles its sources as one, so
a source that misses an include compiles there on what an earlier source of
its batch included. Here each source after the first of its batch is parsed
alone (-fsyntax-only) with its batch's definitions and include folders; the
first of a batch and the sources built outside a batch were compiled alone by
the build itself.

Parsing a source alone costs mostly the Qt and gtest headers, so those that
every source of the project reaches anyway (QtCore's strings and lists,
QObject, QWidget in the widget folders, gtest in the tests) come from a
precompiled header; a missing include of one of those few is the only one this
does not see.

Prints each source that fails with its first errors; exits 1 when any does."""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

INCLUDED = re.compile(r'^#include "(.+)"$', re.MULTILINE)
BATCH = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
QT_BASE = ["QtCore/QByteArray", "QtCore/QString", "QtCore/QStringList", "QtCore/QList",
           "QtCore/QObject"]
# Every widget class's own header includes it.
WIDGETS = ["QtWidgets/QWidget"]
GTEST = ["gtest/gtest.h"]


def parse_flags(args):
    """The compiler and the flags that decide how a source parses: definitions,
    include folders, the language standard and threads; no code generation."""
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    flags = []
    keep_next = False
    for arg in args[1:]:
        if keep_next:
            flags.append(arg)
            keep_next = False
        elif arg in ("-isystem", "-I", "-D", "-include"):
            flags.append(arg)
            keep_next = True
        elif arg.startswith(("-D", "-I", "-std=")) or arg == "-pthread":
            flags.append(arg)
    return args[0], flags


def header_set(flags):
    """Which precompiled header serves sources with these flags, if any."""
    if not any(flag.endswith("/QtCore") for flag in flags):
        return None
    kind = "widgets" if any(flag.endswith("/QtWidgets") for flag in flags) else "qt"
    return kind + "-gtest" if "-DGTEST_HAS_PTHREAD=1" in flags else kind


def make_header(kind, compiler, flags, folder):
    """Builds the precompiled header of one kind; its path."""
    names = (QT_BASE + (WIDGETS if kind.startswith("widgets") else [])
             + (GTEST if kind.endswith("-gtest") else []))
    source = os.path.join(folder, kind + ".h")
    with open(source, "w", encoding="utf-8") as f:
        f.writelines(f"#include <{name}>\n" for name in names)
    built = source + ".pch"
    # The templates the headers use are instantiated there once, not per source.
    subprocess.run([compiler, *flags, "-w", "-fpch-instantiate-templates", "-x", "c++-header",
                    source, "-o", built], check=True)
    return built


def batch_jobs(entry):
    """(source, compiler, flags) of each source after the first of one batch."""
    args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    compiler, flags = parse_flags(args)
    with open(os.path.join(entry["directory"], entry["file"]), encoding="utf-8") as f:
        sources = INCLUDED.findall(f.read())
    return [(source, compiler, flags) for source in sources[1:]]


def main():
    build, jobs = sys.argv[1], int(sys.argv[2])
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    work = []
    for entry in entries:
        if BATCH.search(entry["file"]):
            work.extend(batch_jobs(entry))
    with tempfile.TemporaryDirectory() as folder:
        headers = {}
        for _, compiler, flags in work:
            kind = header_set(flags)
            if kind and kind not in headers:
                headers[kind] = make_header(kind, compiler, flags, folder)

        def check(job):
            source, compiler, flags = job
            command = [compiler, *flags, "-w", "-fsyntax-only", source]
            kind = header_set(flags)
            if kind:
                # The definitions of the folders differ; the headers do not use them.
                command[1:1] = ["-Xclang", "-fno-validate-pch", "-include-pch", headers[kind]]
            run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 text=True)
            return source, run.returncode, run.stdout

        failed = 0
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for source, status, output in pool.map(check, work):
                if status != 0:
                    failed += 1
                    print(f"compile-alone: {source} does not compile on its own:")
                    print("\n".join(output.splitlines()[:20]), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
