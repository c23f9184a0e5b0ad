"""Prints the test classes of a Python test file, one a line: the classes
that define test_ methods themselves or inherit them from a class of the
same file.  The file is parsed, not imported, so it needs no arguments."""

import ast
import sys


def test_classes(source):
    classes = [node for node in ast.parse(source).body if isinstance(node, ast.ClassDef)]
    has_tests = {}
    for cls in classes:
        own = any(isinstance(item, ast.FunctionDef) and item.name.startswith("test_") for item in cls.body)
        inherited = any(isinstance(base, ast.Name) and has_tests.get(base.id) for base in cls.bases)
        has_tests[cls.name] = own or inherited
    return [cls.name for cls in classes if has_tests[cls.name]]


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as source:
        print("\n".join(test_classes(source.read())))
