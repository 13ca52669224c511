#!/usr/bin/env python3
"""The README's commands and the table of what each must end with (tests/readme/commands.txt).

  readme_commands.py check README TABLE       the README and the table name the same commands
  readme_commands.py entries TABLE            "NAME HOW TIMEOUT" of each command the suite runs (for CMake)
  readme_commands.py run TABLE NAME ROOT BUILD [WINDOW_PERSON]
                                              runs the command from a new folder and checks its end
"""

import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

FIELDS = ("name", "how", "exit", "seconds", "writes", "prints", "command")
# A command line of the README: indented four spaces, "scripts/" and a program's name.
COMMAND_LINE = re.compile(r"^    (scripts/[A-Za-z].*)$")
# The last line of a run names the folder its pictures and files went to.
FOLDER_LINE = re.compile(r" (?:is|are) in (/.+)$")


def fail(text):
    print("FAILED: " + text, flush=True)
    sys.exit(1)


def normalized(command):
    return re.sub(r"\s+", " ", command).strip()


def readme_commands(readme):
    """The commands of the README's command lines, continuations joined, comments taken off."""
    with open(readme, encoding="utf-8") as file:
        lines = file.read().split("\n")
    commands = []
    index = 0
    while index < len(lines):
        match = COMMAND_LINE.match(lines[index])
        if match:
            text = match.group(1).rstrip()
            while text.endswith("\\") and index + 1 < len(lines):
                index += 1
                text = text[:-1] + " " + lines[index].strip()
            commands.append(normalized(re.sub(r"\s+#.*$", "", text)))
        index += 1
    return commands


def table_rows(table):
    rows = []
    with open(table, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            if not line.strip() or line.startswith("#"):
                continue
            # The command comes last: a "|" in it is its own.
            values = [value.strip() for value in line.rstrip("\n").split("|", len(FIELDS) - 1)]
            if len(values) != len(FIELDS):
                fail(f"{table}:{number}: {len(values)} fields, not {len(FIELDS)}: {line.strip()}")
            row = dict(zip(FIELDS, values))
            row["command"] = normalized(row["command"])
            if not re.fullmatch(r"[a-z0-9_]+", row["name"]):
                fail(f"{table}:{number}: the name {row['name']!r} is not lower case, digits and _")
            if row["how"] not in ("run", "window") and not row["how"].startswith("elsewhere: "):
                fail(f"{table}:{number}: HOW is run, window or \"elsewhere: WHY\", not {row['how']!r}")
            if row["how"] in ("run", "window") and not row["seconds"].isdigit():
                fail(f"{table}:{number}: a command the suite runs needs its SECONDS")
            rows.append(row)
    names = [row["name"] for row in rows]
    twice = sorted({name for name in names if names.count(name) > 1})
    if twice:
        fail(f"{table}: names given twice: {', '.join(twice)}")
    return rows


def check(readme, table):
    shown = set(readme_commands(readme))
    rows = table_rows(table)
    listed = {row["command"] for row in rows}
    missing = sorted(shown - listed)
    stale = sorted(listed - shown)
    for command in missing:
        print(f"the README shows a command the table {table} lacks: {command}")
    for command in stale:
        print(f"the table lists a command the README does not show: {command}")
    commands = [row["command"] for row in rows]
    twice = sorted({command for command in commands if commands.count(command) > 1})
    for command in twice:
        print(f"the table lists a command twice: {command}")
    if missing or stale or twice:
        fail("the README's commands and the table differ")
    print(f"passed: the README's {len(shown)} commands are the table's")


def entries(table):
    for row in table_rows(table):
        if row["how"] in ("run", "window"):
            print(row["name"], row["how"], max(30, 10 * int(row["seconds"])))


def run(table, name, root, build, window_person=None):
    rows = [row for row in table_rows(table) if row["name"] == name]
    if not rows or rows[0]["how"] not in ("run", "window"):
        fail(f"{name} is no command the suite runs")
    row = rows[0]
    words = shlex.split(row["command"])
    if words[0] != "scripts/run":
        fail(f"{name}: only scripts/run runs in the suite, not {words[0]}")
    here = tempfile.mkdtemp(prefix="readme-")
    try:
        # The paths the commands name are the checkout's, as from its root.
        os.symlink(os.path.join(root, "resources"), os.path.join(here, "resources"))
        arguments = [os.path.join(here, "folder") if word == "[FOLDER]" else word for word in words[1:]]
        program = [os.path.join(root, "scripts", "run")] + arguments
        if row["how"] == "window":
            program = [window_person] + program
        environment = dict(os.environ, M7_BUILD_DIR=build)
        environment.pop("DISPLAY", None)
        # The lines shown as they come, so that a run stopped by its time-out shows how far it got.
        lines = []
        with subprocess.Popen(program, cwd=here, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              encoding="utf-8", errors="replace") as done:
            for line in done.stdout:
                print(line, end="", flush=True)
                if line.strip():
                    lines.append(line.rstrip("\n"))
        if done.returncode != int(row["exit"]):
            fail(f"{name}: exit code {done.returncode}, not {row['exit']}")
        folder_line = FOLDER_LINE.search(lines[-1]) if lines else None
        if not folder_line:
            fail(f"{name}: the last line names no folder: {lines[-1] if lines else '(no output)'}")
        folder = folder_line.group(1)
        if os.path.commonpath([folder, here]) != here or not os.path.isdir(folder):
            fail(f"{name}: the folder the last line names is not a folder of the run's current folder: {folder}")
        for pattern in row["writes"].split():
            if not glob.glob(os.path.join(glob.escape(folder), pattern)):
                fail(f"{name}: nothing in {folder} is {pattern}")
        for expression in filter(None, (part.strip() for part in row["prints"].split("&&"))):
            if not any(re.fullmatch(expression, line) for line in lines):
                fail(f"{name}: no line of the output is {expression}")
        print(f"passed: {row['command']}")
    finally:
        shutil.rmtree(here, ignore_errors=True)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "check":
        check(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "entries":
        entries(sys.argv[2])
    elif len(sys.argv) in (6, 7) and sys.argv[1] == "run":
        run(*sys.argv[2:])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
