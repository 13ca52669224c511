#!/usr/bin/env python3
"""Writes a package's SHA-256 into a settings file as [AppPackages] CefSha256."""

import hashlib
import re
import sys


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: set_package_digest.py SETTINGS PACKAGE", file=sys.stderr)
        return 2
    settings, package = sys.argv[1], sys.argv[2]
    with open(package, "rb") as data:
        digest = hashlib.sha256(data.read()).hexdigest()
    with open(settings, encoding="utf-8") as text:
        content = text.read()
    content, count = re.subn(r"(?m)^CefSha256=.*$", "CefSha256=" + digest, content)
    if count != 1:
        print("set_package_digest.py: no single CefSha256 line in " + settings, file=sys.stderr)
        return 1
    with open(settings, "w", encoding="utf-8") as text:
        text.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
