#!/usr/bin/env python3
"""scripts/start-line says what a start shows from the settings file the program reads: which
file that is (DataPath.ini beside the program, else the user's application-data folder of the
prefix) and how its INI text reads (names ignoring case, the first key counts, numbers strict)."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "start-line")
USER = "tester"
APPDATA = ("drive_c", "users", USER, "AppData", "Roaming", "Quirnel")

ICON = "without a window"
BOTH = "with its window shown"
PLAIN = "plain window"


def general(*lines):
    return "\r\n".join(["[General]", *lines, ""])


# (case, DataPath.ini, {folder below the prefix or "prog/...": Quirnel.ini}, what shows, the
# folder the line names as the settings' or None for the defaults)
CASES = [
    ("no settings file", None, {}, ICON, None),
    ("tray off", None, {APPDATA: general("UseTaskTray=0")}, PLAIN, APPDATA),
    ("tray off shows the window too", None,
     {APPDATA: general("UseTaskTray=0", "ShowWindow=1")}, PLAIN, APPDATA),
    ("window at start", None, {APPDATA: general("ShowWindow=1")}, BOTH, APPDATA),
    ("any number but 0 is on", None, {APPDATA: general("ShowWindow=-2147483648")}, BOTH,
     APPDATA),
    ("names ignore case, key blanks trimmed", None,
     {APPDATA: "[ general ]\r\n  usetasktray  =0\r\n"}, PLAIN, APPDATA),
    ("blanks before a number", None, {APPDATA: general("ShowWindow=  1")}, BOTH, APPDATA),
    ("blank after a number: no number, the default", None,
     {APPDATA: general("ShowWindow=1 ")}, ICON, APPDATA),
    ("a word is no number", None, {APPDATA: general("UseTaskTray=no")}, ICON, APPDATA),
    ("out of range: the default", None, {APPDATA: general("ShowWindow=2147483648")}, ICON,
     APPDATA),
    ("the first of two keys counts", None,
     {APPDATA: general("ShowWindow=1", "SHOWWINDOW=0")}, BOTH, APPDATA),
    ("a key of another section", None,
     {APPDATA: "[View]\r\nShowWindow=1\r\nUseTaskTray=0\r\n[General]\r\n"}, ICON, APPDATA),
    ("a key before every section", None,
     {APPDATA: "UseTaskTray=0\r\n[General]\r\n"}, ICON, APPDATA),
    ("a section twice is one", None,
     {APPDATA: "[General]\r\nShowWindow=1\r\n[View]\r\n[General]\r\nUseTaskTray=0\r\n"}, PLAIN,
     APPDATA),
    ("CR line ends and Japanese text", None,
     {APPDATA: "[Memo]\rFontName=ＭＳ ゴシック\r[General]\r; コメント\rShowWindow=1\r"}, BOTH,
     APPDATA),
    ("data folder beside the program", "[DataPath]\r\n*=data\r\n",
     {("prog", "data"): general("UseTaskTray=0"), APPDATA: general("ShowWindow=1")}, PLAIN,
     ("prog", "data")),
    ("data folder named for the user", "[DataPath]\r\n*=\r\ntester=C:\\memo\\\r\n",
     {("drive_c", "Memo"): general("ShowWindow=1")}, BOTH, ("drive_c", "Memo")),
    ("data folder named for another user", "[DataPath]\r\nsomeone=C:\\Memo\r\n",
     {("drive_c", "Memo"): general("ShowWindow=1")}, ICON, None),
    ("data folder on a drive the prefix lacks", "[DataPath]\r\n*=Q:\\Memo\r\n",
     {APPDATA: general("UseTaskTray=0")}, ICON, None),
    ("data folder not there yet", "[DataPath]\r\n*=new\r\n",
     {APPDATA: general("UseTaskTray=0")}, ICON, None),
]


class StartLineTest(unittest.TestCase):
    def test_says_what_the_settings_show(self):
        for name, data_path_ini, settings, shows, folder in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                prefix = os.path.join(root, "prefix")
                os.makedirs(os.path.join(prefix, "dosdevices"))
                os.makedirs(os.path.join(prefix, "drive_c"))
                os.symlink("../drive_c", os.path.join(prefix, "dosdevices", "c:"))
                os.symlink("/", os.path.join(prefix, "dosdevices", "z:"))
                program = os.path.join(root, "prog")
                os.makedirs(program)
                if data_path_ini is not None:
                    with open(os.path.join(program, "DataPath.ini"), "wb") as f:
                        f.write(data_path_ini.encode("cp932"))

                def place(where):
                    return os.path.join(root, *where) if where[0] == "prog" else os.path.join(
                        prefix, *where)

                for where, text in settings.items():
                    os.makedirs(place(where), exist_ok=True)
                    with open(os.path.join(place(where), "Quirnel.ini"), "wb") as f:
                        f.write(text.encode("cp932"))
                out = subprocess.run([sys.executable, SCRIPT, program, prefix], check=True,
                                     capture_output=True, text=True,
                                     env=dict(os.environ, USER=USER)).stdout
                self.assertEqual(out.count("\n"), 1, out)
                self.assertIn(shows, out)
                for other in {ICON, BOTH, PLAIN} - {shows}:
                    self.assertNotIn(other, out)
                if folder is None:
                    self.assertIn("No settings file yet: the defaults.", out)
                else:
                    self.assertIn("Settings: " + os.path.join(place(folder), "Quirnel.ini"), out)


if __name__ == "__main__":
    unittest.main()
