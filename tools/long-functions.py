#!/usr/bin/python3
"""Lists function bodies longer than a limit (default 60 lines) in C++ sources.

A careful brace counter: comments, strings and character literals are blanked first; a brace opens a
function body when the text before it (back to the last ';', '{' or '}') ends in a parameter list,
optionally followed by qualifiers or a constructor's initialiser list. Lambdas count inside their function.
Lines are counted from the signature's first line to the closing brace, both included.
Usage: tools/long-functions.py [--limit N] FOLDER...   Exit status 1 when any function is over the limit.
"""
import os
import re
import sys

CONTROL = {"if", "for", "while", "switch", "catch", "do", "else", "return", "sizeof"}
SOURCE = (".cpp", ".h", ".hpp", ".cc")


def blank(text):
    """Comments, strings and char literals become spaces; newlines stay so line numbers hold."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j += 1
            out.append(c + " " * (j - i - 2) + c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_function_head(head):
    head = re.sub(r"\s+", " ", head).strip()
    if not head or head.startswith("#"):
        return False
    # A constructor's initialiser list: look at what comes before its ':'.
    m = re.match(r"(.*\))\s*:(?!:)\s*[\w:<>, ]+[({].*$", head)
    if m:
        head = m.group(1)
    head = re.sub(r"(const|override|final|noexcept|mutable|volatile|&|&&|->\s*[\w:<>*& ]+|\s)*$", "", head)
    if not head.endswith(")"):
        return False
    depth, k = 0, len(head) - 1
    while k >= 0:
        depth += {")": 1, "(": -1}.get(head[k], 0)
        if depth == 0:
            break
        k -= 1
    name = re.search(r"([\w:~]+|operator\s*\S+)\s*$", head[:k])
    if not name:
        return False
    word = name.group(1).split("::")[-1]
    if word in CONTROL or head[:k].rstrip().endswith("]"):  # control statement or lambda
        return False
    return not re.search(r"=\s*$", head[:k])


def functions(path):
    text = blank(open(path, encoding="utf-8", errors="replace").read())
    stack, last = [], 0  # stack of (is_function, start line)
    for i, c in enumerate(text):
        if c == "{":
            head = text[last:i]
            inside = any(entry[0] for entry in stack)
            is_fn = not inside and is_function_head(head)
            start = text.count("\n", 0, last + len(head) - len(head.lstrip())) + 1
            stack.append((is_fn, start, head))
            last = i + 1
        elif c == "}":
            if stack:
                is_fn, start, head = stack.pop()
                if is_fn:
                    end = text.count("\n", 0, i) + 1
                    yield start, end, re.sub(r"\s+", " ", head).strip()
            last = i + 1
        elif c == ";":
            last = i + 1


def main(argv):
    limit = 60
    if argv[:1] == ["--limit"]:
        limit, argv = int(argv[1]), argv[2:]
    found = []
    for root in argv:
        for folder, _, files in os.walk(root):
            for name in sorted(files):
                if name.endswith(SOURCE):
                    path = os.path.join(folder, name)
                    for start, end, head in functions(path):
                        if end - start + 1 > limit:
                            found.append((end - start + 1, path, start, head))
    for length, path, start, head in sorted(found, reverse=True):
        print(f"{length:4} {path}:{start} {head[:100]}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
