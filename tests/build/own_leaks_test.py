#!/usr/bin/env python3
"""scripts/own-leaks on small report files: which leaks fail the run and which are only counted.

    python3 own_leaks_test.py SOURCE_DIR
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None


def frame(number, binary, name="f()"):
    return f"    #{number} 0x7f0000000000 in {name} <{binary}>"


def leak(kind, *frames):
    return "\n".join([f"{kind} leak of 16 byte(s) in 1 object(s) allocated from:", *frames, ""])


def report(*leaks):
    return "\n".join(["=" * 65, "==1==ERROR: LeakSanitizer: detected memory leaks", "", *leaks,
                      "SUMMARY: AddressSanitizer: 16 byte(s) leaked in 1 allocation(s).", ""])


ASAN = "/lib/x86_64-linux-gnu/libasan.so.8"
QT = "/lib/x86_64-linux-gnu/libQt6Gui.so.6"


class OwnLeaksTest(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            build = os.path.join(root, "build")
            logs = os.path.join(root, "logs")
            os.makedirs(os.path.join(build, "tests"))
            os.makedirs(logs)
            for index, text in enumerate(files):
                with open(os.path.join(logs, f"report.{index}"), "w") as out:
                    out.write(text.replace("BUILD", build))
            done = subprocess.run([sys.executable, SCRIPT, logs, build], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_what_fails_the_run(self):
        own = leak("Indirect", frame(0, ASAN, "operator new(unsigned long)"),
                   frame(1, "BUILD/tests/ui_tests", "TestBody"), frame(2, QT))
        qt_cache = leak("Indirect", frame(0, ASAN, "malloc"), frame(1, QT, "QImageData::create"),
                        frame(2, "BUILD/tests/ui_tests", "garbage the fast unwinder followed"))
        use_after_free = "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n"
        tracer_crash = ("Tracer caught signal 11: addr=0x1 pc=0x2 sp=0x3\n"
                        "==1==LeakSanitizer has encountered a fatal error.\n")
        cases = [
            # (files, fails, what the output must show)
            ([report(qt_cache)], False, "0 leaks of the module's own, 1 of system libraries"),
            ([report(qt_cache), report(own, qt_cache)], True, "TestBody"),
            ([report(qt_cache), use_after_free], True, "heap-use-after-free"),
            ([], False, "0 reports read"),
            # The checker crashing at exit leaves that process unchecked, named, and fails nothing;
            # an error beside it still fails.
            ([report(qt_cache), tracer_crash], False, "not checked in 1 process(es)"),
            ([tracer_crash + use_after_free], True, "heap-use-after-free"),
        ]
        for files, fails, shown in cases:
            with self.subTest(shown=shown):
                code, output = self.run_on(files)
                self.assertEqual(code != 0, fails, output)
                self.assertIn(shown, output)

    def test_options_write_the_binary_of_each_frame_to_the_folder(self):
        done = subprocess.run([sys.executable, SCRIPT, "--options", "/tmp/x"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0)
        self.assertIn("log_path=/tmp/x/report", done.stdout)
        self.assertIn("<%m>", done.stdout)
        self.assertIn("exitcode=0", done.stdout)


if __name__ == "__main__":
    SCRIPT = os.path.join(sys.argv.pop(1), "scripts", "own-leaks")
    unittest.main(verbosity=1)
