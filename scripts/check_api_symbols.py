#!/usr/bin/env python3
"""The front ends call the library through its public API alone.

For each front end (a folder of object files: the window, tavo-cli, the
Python extension, the R package), lists the tavo:: functions its objects
call but do not define, less those that plot/ defines, and fails on any
that no public header (include/tavo/*.h, outside any detail folder)
declares. The declarations come from clang's syntax tree of the public
headers, so what counts is what a header declares, not how a front end
spells its includes.

usage: check_api_symbols.py SOURCE_DIR BUILD_DIR NAME=OBJECT_DIR[:OBJECT_DIR...]...

A front end whose objects lie in several folders (a library and the
program's main) names them all, separated by colons: what one folder
defines, another may call. Needs clang++-14 and nm (binutils), nothing else.
"""
import os
import re
import subprocess
import sys

NODE = re.compile(r"^([ |`-]*)(\w+) 0x[0-9a-f]+")
FILE = re.compile(r"<(/[^:>]+):\d+")
FUNCTIONS = ("FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
             "CXXConversionDecl")
SCOPES = ("NamespaceDecl", "CXXRecordDecl", "ClassTemplateDecl")


def include_flags(source, build):
    flags = ["-I" + os.path.join(source, "include"), "-I" + os.path.join(build, "include")]
    views = os.path.join(build, "include-views")
    if os.path.isdir(views):
        flags += ["-I" + os.path.join(views, v) for v in sorted(os.listdir(views))]
    for extra in ("/usr/include/hdf5/serial",):
        if os.path.isdir(extra):
            flags.append("-I" + extra)
    return flags


def syntax_tree(source, build):
    public = os.path.join(source, "include", "tavo")
    unit = "".join('#include "tavo/%s"\n' % h for h in sorted(os.listdir(public))
                   if h.endswith(".h"))
    command = ["clang++-14", "-std=c++20", "-fsyntax-only", "-x", "c++", "-",
               "-Xclang", "-ast-dump", "-Xclang", "-ast-dump-filter", "-Xclang", "tavo"]
    result = subprocess.run(command + include_flags(source, build), input=unit, text=True,
                            capture_output=True)
    if result.returncode != 0:
        sys.exit("the public headers do not compile:\n" + result.stderr)
    return result.stdout.splitlines()


def scope_name(kind, line):
    if kind == "CXXRecordDecl":
        m = re.search(r"(?:struct|class|union) (\w+)", line)
    else:
        m = re.search(r" (\w+)$", line)
    return m.group(1) if m else ""


def declared_in_public_headers(source, build):
    """Qualified names of the functions the public headers declare."""
    public = os.path.join(source, "include", "tavo") + os.sep
    stack, current, names = [], None, set()
    for line in syntax_tree(source, build):
        if line.startswith("Dumping"):
            stack = []
            continue
        for path in FILE.findall(line):
            current = path
        m = NODE.match(line)
        if not m:
            continue
        depth, kind = len(m.group(1)), m.group(2)
        while stack and stack[-1][0] >= depth:
            stack.pop()
        name = scope_name(kind, line) if kind in SCOPES else ""
        if kind in FUNCTIONS:
            f = re.search(r" ([~\w]+|operator\S+) '", line)
            in_public = current and current.startswith(public) and "/detail/" not in current
            if f and in_public:
                names.add("::".join([n for _, _, n in stack if n] + [f.group(1)]))
        stack.append((depth, kind, name))
    return names


def function_name(symbol):
    """tavo::X::Y of a demangled function symbol, without its arguments."""
    depth = 0
    for i, ch in enumerate(symbol):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0 and not symbol[:i].endswith("operator"):
            name = symbol[:i]
            break
    else:
        return None
    name = name.replace("[abi:cxx11]", "")
    while re.search(r"<[^<>]*>", name):
        name = re.sub(r"<[^<>]*>", "", name)
    return name


def without_return_type(symbol):
    """A function template's symbol names its return type first
    ("int tavo::Twice<int>(int)"): the function from its name on."""
    if symbol.startswith("tavo::"):
        return symbol
    head = symbol.split("(", 1)[0]
    start = head.rfind(" tavo::")
    return symbol[start + 1:] if start >= 0 else symbol


def functions(objects, undefined):
    if not objects:
        return set()
    flag = "--undefined-only" if undefined else "--defined-only"
    result = subprocess.run(["nm", "-C", flag] + objects, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("nm could not read the objects:\n" + result.stderr)
    names = set()
    for line in result.stdout.splitlines():
        parts = line.strip().split(None, 1 if undefined else 2)
        if len(parts) < (2 if undefined else 3):
            continue
        symbol = without_return_type(parts[-1])
        if symbol.startswith("tavo::") and "(" in symbol:
            name = function_name(symbol)
            if name:
                names.add(name)
    return names


def objects_under(folders):
    return [os.path.join(root, f) for folder in folders.split(os.pathsep)
            for root, _, files in os.walk(folder) for f in files if f.endswith(".o")]


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    source, build = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    public = declared_in_public_headers(source, build)
    plot = objects_under(os.path.join(build, "plot"))
    failed = False
    for spec in argv[3:]:
        name, folder = spec.split("=", 1)
        objects = objects_under(folder)
        if not objects:
            sys.exit("%s: no object files under %s" % (name, folder))
        own = functions(objects + plot, undefined=False)
        internal = sorted(f for f in functions(objects, undefined=True)
                          if f not in own and f not in public)
        for f in internal:
            print("%s calls %s, which no public header declares (include/tavo/)" % (name, f))
        failed = failed or bool(internal)
        print("%s: %d internal call%s" % (name, len(internal), "" if len(internal) == 1 else "s"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
