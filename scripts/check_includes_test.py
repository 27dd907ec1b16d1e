#!/usr/bin/python3
"""The include check catches each kind of bad include planted in a small tree,
and passes the same tree clean."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# A small house: top -> mid -> base, with side beside mid and one exception.
LAYOUT = check_includes.Layout(
    shared="base/record.h",
    floors={"base": [], "side": ["base"], "mid": ["base"], "top": ["base", "mid"]},
    exceptions={"top/entry.cpp": ["side"]},
    free=["tests"],
)

# Every spelling that names a project file, and system headers, on the arrows.
CLEAN = {
    "base/record.h": "#include <string>\n",
    "base/io.h": '#include "base/record.h"\n',
    "base/io.cpp": '#include "io.h"\n#include <cups/cups.h>\n',
    "side/extra.h": "#include <base/io.h>\n",
    "mid/m.h": '#include "../base/io.h"\n',
    "mid/m.cpp": '#include "mid/m.h"\n#include "base/record.h"\n',
    "top/t.cpp": '#  include "../mid/m.h"\n#include <vector>\n',
    "top/entry.cpp": '#include "side/extra.h"\n#include "top/t.h"\n',
    "top/t.h": "",
    "tests/t_test.cpp": '#include "top/t.h"\n#include "side/extra.h"\n',
}

# (what is planted, files added or replaced (None: removed), the problems expected)
CASES = [
    ("an include against the arrows, quoted",
     {"mid/m.cpp": '#include "side/extra.h"\n'},
     ['mid/m.cpp: includes "side/extra.h", against the arrows']),
    ("an include against the arrows, angled",
     {"mid/m.cpp": "#include <side/extra.h>\n"},
     ["mid/m.cpp: includes <side/extra.h>, against the arrows"]),
    ("an include against the arrows, relative",
     {"mid/m.cpp": '#include "../side/extra.h"\n'},
     ['mid/m.cpp: includes "../side/extra.h" (side/extra.h), against the arrows']),
    ("an exception is for its own file only",
     {"top/t.cpp": '#include "side/extra.h"\n'},
     ['top/t.cpp: includes "side/extra.h", against the arrows']),
    ("the shared header includes a project file",
     {"base/record.h": '#include "io.h"\n'},
     ['base/record.h: includes "io.h" (base/io.h), but the shared header includes standard headers only',
      'include cycle: base/io.h includes "base/record.h", base/record.h includes "io.h" (base/io.h)']),
    ("a cycle of two files",
     {"mid/a.h": '#include "mid/b.h"\n', "mid/b.h": '#include "a.h"\n', "mid/b.cpp": '#include "b.h"\n'},
     ['include cycle: mid/a.h includes "mid/b.h", mid/b.h includes "a.h" (mid/a.h)']),
    ("a component cycle: no file includes itself, but a.h/a.cpp and b.h/b.cpp include each other",
     {"mid/a.h": "", "mid/a.cpp": '#include "a.h"\n#include "b.h"\n',
      "mid/b.h": "", "mid/b.cpp": '#include "b.h"\n#include "a.h"\n'},
     ['component cycle: mid/a.cpp includes "b.h" (mid/b.h), mid/b.cpp includes "a.h" (mid/a.h)']),
    ("a floor without files",
     {"side/extra.h": None},
     ["side/: a floor of the table without files"]),
    ("a folder of sources that the table does not place",
     {"extra/x.cpp": "", "top/sub/y.h": ""},
     ["extra/: sources in a folder that the table does not place",
      "top/sub/: sources in a folder that the table does not place"]),
    ("an exception for a file that is gone",
     {"top/entry.cpp": None},
     ["table: an exception for top/entry.cpp, which is no file"]),
]


def planted(changes):
    files = dict(CLEAN, **changes)
    return {path: text for path, text in files.items() if text is not None}


def check_tree(files, layout=LAYOUT):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        return check_includes.check(root, layout)


class IncludeCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(check_tree(CLEAN), ([], len(CLEAN)))

    def test_each_planted_fault_is_caught(self):
        for name, changes, expected in CASES:
            with self.subTest(name):
                problems, _ = check_tree(planted(changes))
                self.assertEqual(problems, expected)

    def test_zero_files_fail(self):
        problems, count = check_tree({"docs/readme.txt": "no sources\n"})
        self.assertEqual(count, 0)
        self.assertEqual(len(problems), 1)
        self.assertTrue(problems[0].startswith("no source files under "))

    def test_folder_cycle(self):
        # Two folders that the table lets include each other still may not.
        layout = LAYOUT._replace(floors=dict(LAYOUT.floors, side=["base", "mid"], mid=["base", "side"]))
        problems, _ = check_tree(planted({"mid/m.cpp": '#include "side/extra.h"\n',
                                          "side/other.cpp": '#include "mid/m.h"\n'}), layout)
        self.assertEqual(problems, ['folder cycle: mid/m.cpp includes "side/extra.h", '
                                    'side/other.cpp includes "mid/m.h"'])

    def test_tables_name_only_their_own_floors(self):
        for name, layout in check_includes.LAYOUTS.items():
            with self.subTest(name):
                named = set(layout.floors)
                for allowed in list(layout.floors.values()) + list(layout.exceptions.values()):
                    self.assertLessEqual(set(allowed), named)


if __name__ == "__main__":
    unittest.main()
