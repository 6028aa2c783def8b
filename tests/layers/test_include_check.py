#!/usr/bin/env python3
"""The include check itself: on a small tree of sources, it finds each include that goes
the wrong way, and passes those that keep to the layers."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_check  # noqa: E402

# The headers the cases include, as files of the small tree.
HEADERS = [
    "platform/form.h", "platform/logic/failure.h", "app/form1.h", "app/logic/skin.h", "app/logic/settings.h",
    "chat/form2.h", "chat/chat_state.h", "chat/logic/colors.h", "gamelink/game.h", "gamelink/logic/events.h",
    "overlay/overlay_forms.h", "resources/resource_ids.h",
]


class IncludeCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for header in HEADERS:
            self.write(header, "#pragma once\n")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def problems(self, relative, line):
        return include_check.problems_in(self.root, relative, f"// a file\n{line}\n")

    def test_each_include_by_the_layers(self):
        cases = [
            # (file, include line, goes the wrong way)
            ("platform/application.cpp", '#include "platform/form.h"', False),
            ("platform/application.cpp", '#include "platform/logic/failure.h"', False),
            ("platform/application.cpp", '#include <windows.h>', False),
            ("platform/application.cpp", '#include "resources/resource_ids.h"', True),
            ("platform/application.cpp", '#include "app/logic/skin.h"', True),
            ("platform/logic/line_store.cpp", '#include "platform/form.h"', True),
            ("platform/logic/line_store.cpp", '#include <windows.h>', True),
            ("platform/logic/line_store.cpp", '#include <winsock2.h>', True),
            ("platform/logic/line_store.cpp", '#include <string>', False),
            ("chat/logic/status_lines.cpp", '#include "chat/logic/colors.h"', False),
            ("chat/logic/status_lines.cpp", '#include "app/logic/skin.h"', False),  # a crossing
            ("chat/logic/status_lines.cpp", '#include "chat/chat_state.h"', True),  # up, to its own windows
            ("chat/logic/status_lines.cpp", '#include "platform/form.h"', True),
            ("chat/logic/status_lines.cpp", '#  include   <windows.h>', True),
            ("gamelink/logic/events.cpp", '#include "chat/logic/colors.h"', True),  # another subsystem's logic
            ("gamelink/logic/events.cpp", '#include "app/logic/settings.h"', True),
            ("gamelink/form1_link.cpp", '#include "app/form1.h"', False),  # a crossing
            ("gamelink/form1_link.cpp", '#include "chat/chat_state.h"', True),
            ("gamelink/form1_link.cpp", '#include "platform/form.h"', False),
            ("gamelink/form1_link.cpp", '#include "gamelink/logic/events.h"', False),
            ("gamelink/form1_link.cpp", '#include "events.h"', True),  # not by its path from src
            ("overlay/overlay_forms.cpp", '#include "gamelink/game.h"', False),  # a crossing
            ("overlay/overlay_forms.cpp", '#include "chat/form2.h"', True),
            ("app/project1.cpp", '#include "resources/resource_ids.h"', False),
            ("app/project1.cpp", '#include "chat/logic/colors.h"', False),
            ("app/logic/skin.cpp", '#include "app/form1.h"', True),
            ("chat/form2.cpp", '#include "app/logic/settings.h"', True),
            ("shared/helper.cpp", '#include "platform/form.h"', True),  # a folder with no layer
        ]
        for relative, line, wrong in cases:
            with self.subTest(file=relative, include=line):
                self.assertEqual(len(self.problems(relative, line)), 1 if wrong else 0)

    def test_names_the_file_line_and_header(self):
        text = '#include "platform/form.h"\n\n#include "chat/form2.h"\n'
        self.assertEqual(include_check.problems_in(self.root, "gamelink/form3x.cpp", text), [])
        self.assertEqual(include_check.problems_in(self.root, "overlay/x.cpp", text),
                         ['overlay/x.cpp:3: overlay may not include "chat/form2.h"'])

    def test_whole_tree_and_crossings_no_include_takes(self):
        self.write("platform/application.cpp", '#include "resources/resource_ids.h"\n')
        self.write("app/project1.cpp", '#include "resources/resource_ids.h"\n#include "chat/form2.h"\n')
        found = include_check.check(self.root)
        self.assertIn('platform/application.cpp:1: platform may not include "resources/resource_ids.h"', found)
        stale = [line for line in found if line.startswith("the crossing")]
        self.assertIn('the crossing gamelink -> "chat/form2.h" is taken by no include any more; strike it', stale)
        self.assertFalse([line for line in stale if '"resources/resource_ids.h"' in line or
                          'app -> "chat/form2.h"' in line], stale)

    def test_the_sources_keep_to_the_layers(self):
        here = os.path.dirname(os.path.abspath(__file__))
        found = include_check.check(os.path.join(here, "..", "..", "src"))
        self.assertEqual(found, [], "\n" + "\n".join(found))


if __name__ == "__main__":
    unittest.main()
