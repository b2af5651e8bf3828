#!/usr/bin/env python3
"""Reads one library's lists from an automake Makefile.am, for the recipes that
compile a Debian source package's files directly (scripts/web-deps).

    automake_vars.py Makefile.am libopenmpt_la sources    # its .c/.cpp files, one a line
    automake_vars.py Makefile.am libopenmpt_la cppflags   # its -I/-D words, one a line

Variables are expanded ($(NAME) from the file's own assignments, += appends);
$(srcdir) becomes the folder of Makefile.am; words that still name a variable
the file does not set (configure's substitutions) are dropped, so the lists
follow whatever version of the source package is at hand.
"""
import os
import re
import sys


def read_vars(path):
    text = open(path, encoding="utf-8").read().replace("\\\n", " ")
    values = {}
    for line in text.splitlines():
        m = re.match(r"^(\w+)\s*(\+?=)\s*(.*)$", line)
        if m:
            name, op, value = m.groups()
            values[name] = (values.get(name, "") + " " + value) if op == "+=" else value
    return values


def expand(words, values, srcdir, depth=0):
    out = []
    for word in words:
        m = re.fullmatch(r"\$\((\w+)\)", word)
        if m and m.group(1) in values and depth < 20:
            out += expand(values[m.group(1)].split(), values, srcdir, depth + 1)
            continue
        word = word.replace("$(srcdir)", srcdir).replace("$(top_srcdir)", srcdir)
        if "$(" not in word and "@" not in word:
            out.append(word)
    return out


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("sources", "cppflags"):
        sys.exit("usage: automake_vars.py MAKEFILE.AM PREFIX sources|cppflags")
    path, prefix, what = sys.argv[1:]
    values = read_vars(path)
    srcdir = os.path.dirname(os.path.abspath(path))
    if what == "sources":
        words = expand(values.get(prefix + "_SOURCES", "").split(), values, srcdir)
        result = sorted({w for w in words if w.endswith((".c", ".cpp"))})
    else:
        words = expand(values.get(prefix + "_CPPFLAGS", "").split(), values, srcdir)
        result = [w for w in words if w.startswith(("-I", "-D"))]
    if not result:
        sys.exit("automake_vars.py: no %s for %s in %s" % (what, prefix, path))
    print("\n".join(result))


if __name__ == "__main__":
    main()
