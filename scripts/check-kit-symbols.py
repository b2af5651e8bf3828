#!/usr/bin/env python3
"""The kit's libraries export nothing a coder's own names could meet.

    check-kit-symbols.py --target linux --nm nm --allow packaging/kit-symbols.txt LIB...

Every defined external symbol of each static library must either sit in
namespace zemlo99 (functions, variables, and what the compiler makes for them:
typeinfo, vtables, guard variables, local statics, template instances) or have
its outermost name on the allow-list: the system's documented names, and the
toolchain's artefacts, each group with its reason. A name on the list's
[never] group (the Win32 names) fails wherever it shows. Prints one line per
offending symbol, demangled, and exits 1 when there is any; 2 on a usage error.
"""

import argparse
import fnmatch
import re
import subprocess
import sys

# What a special name is made for (typeinfo, vtable, guard variable, ...): the
# name after it is the one that counts.
SPECIAL = re.compile(r"^(?:T[VTIS]|GV|GR|TH|TW)")


def source_name(text):
    """The <length><identifier> at the start of text: (identifier, rest)."""
    m = re.match(r"(\d+)", text)
    if not m:
        return None, text
    n = int(m.group(1))
    start = m.end()
    return text[start:start + n], text[start + n:]


def outermost(symbol):
    """The outermost name of a symbol: its namespace, class or function.

    Itanium mangling, which GCC, MinGW and emscripten's clang share: std:: for
    the standard library's abbreviations, the name itself for C symbols.
    """
    if not symbol.startswith("_Z"):
        return symbol
    rest = symbol[2:]
    rest = SPECIAL.sub("", rest, count=1)
    while rest.startswith("Z"):  # a local entity: the function it is local to
        rest = rest[1:]
    if rest.startswith("N"):
        rest = rest[1:].lstrip("rVKRO")
    if rest[:2] in ("St", "Sa", "Sb", "Ss", "Si", "So", "Sd"):
        return "std"
    name, _ = source_name(rest)
    return name if name else symbol


def read_allow_list(path, target):
    """The [all], [never] and [TARGET] groups: (allowed patterns, never patterns)."""
    allowed, never, section = [], [], "all"
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.fullmatch(r"\[(\w+)\]", line)
            if m:
                section = m.group(1)
                continue
            if section == "never":
                never.append(line)
            elif section in ("all", target):
                allowed.append(line)
    return allowed, never


def defined_symbols(nm, library):
    """(object, symbol) for every defined external symbol of a static library."""
    out = subprocess.run([nm, "-A", "-P", "-g", "--defined-only", library],
                         check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        head, _, tail = line.rpartition(": ")
        fields = tail.split()
        if len(fields) < 2 or fields[1] in "Uwv":
            continue
        yield head, fields[0]


def demangle(symbols):
    if not symbols:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(symbols), check=True,
                         capture_output=True, text=True).stdout.splitlines()
    return dict(zip(symbols, out))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--target", required=True, choices=("linux", "windows", "web"))
    parser.add_argument("--nm", required=True, help="the target's nm")
    parser.add_argument("--allow", required=True, help="packaging/kit-symbols.txt")
    parser.add_argument("libraries", nargs="+")
    args = parser.parse_args()

    allowed, never = read_allow_list(args.allow, args.target)
    bad = []
    count = 0
    for library in args.libraries:
        for obj, symbol in defined_symbols(args.nm, library):
            count += 1
            name = outermost(symbol)
            if any(fnmatch.fnmatchcase(name, p) for p in never):
                bad.append((obj, symbol, "a Win32 name"))
            elif name == "zemlo99":
                continue
            elif not any(fnmatch.fnmatchcase(name, p) for p in allowed):
                bad.append((obj, symbol, "outside namespace zemlo99"))
    names = demangle([s for _, s, _ in bad])
    for obj, symbol, why in bad:
        print(f"kit-symbols: {obj}: {names.get(symbol, symbol)} ({symbol}): {why}")
    print(f"kit-symbols: {args.target}: {count} symbols in {len(args.libraries)} libraries, "
          f"{len(bad)} not allowed")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
