#!/usr/bin/env python3
"""Fails the reference when an enumerator has no comment.

Doxygen warns about every undocumented function, class, type and constant of
the public headers, but not about an enumerator without its ///< comment. This
reads the XML Doxygen wrote beside the HTML and prints one line per such
enumerator, in Doxygen's warning format; the exit code is 1 when there is one.

    check_enumerators.py build/reference/xml
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def has_text(node):
    return node is not None and "".join(node.itertext()).strip() != ""


def undocumented(folder):
    """(file, line, enum, enumerator) of each enumerator without a comment, once each."""
    found = {}
    for path in sorted(Path(folder).glob("*.xml")):
        for enum in ElementTree.parse(path).getroot().iter("memberdef"):
            if enum.get("kind") != "enum":
                continue
            location = enum.find("location")
            for value in enum.findall("enumvalue"):
                if has_text(value.find("briefdescription")) or has_text(
                    value.find("detaileddescription")
                ):
                    continue
                found[value.get("id")] = (
                    location.get("file"),
                    int(location.get("line")),
                    enum.findtext("name"),
                    value.findtext("name"),
                )
    return sorted(found.values())


def main(argv):
    if len(argv) != 2:
        print("usage: check_enumerators.py XML_FOLDER", file=sys.stderr)
        return 2
    if not Path(argv[1], "index.xml").is_file():
        print(f"check_enumerators.py: no Doxygen XML in {argv[1]}", file=sys.stderr)
        return 2
    missing = undocumented(argv[1])
    for file, line, enum, name in missing:
        print(f"{file}:{line}: error: Enumerator {name} of enum {enum} is not documented.",
              file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
