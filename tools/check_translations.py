#!/usr/bin/env python3
"""Checks that every interface text of the code has a finished Bosnian translation.

    check_translations.py <lupdate> <source folder>

Runs lupdate over the sources into a copy of translations/morvala_bs.ts: a text in the code that
the file lacks comes back unfinished, as does an entry left unfinished in the file. Lists them and
fails; the file itself is never changed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Folders whose code the user sees; tests and benchmarks speak to developers.
SOURCE_FOLDERS = ["common", "help", "speech", "shell", "translation", "settings", "installers",
                  "uninstall", "CallHELP", "tools"]


def unfinished(ts_file):
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            text = "".join(translation.itertext()) if translation is not None else ""
            numerus = translation is not None and translation.find("numerusform") is not None
            if kind == "unfinished" or (not numerus and not text.strip()):
                found.append((name, message.findtext("source")))
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lupdate, root = sys.argv[1], sys.argv[2]
    ts = os.path.join(root, "translations", "morvala_bs.ts")
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "morvala_bs.ts")
        shutil.copyfile(ts, copy)
        folders = [os.path.join(root, f) for f in SOURCE_FOLDERS if os.path.isdir(os.path.join(root, f))]
        run = subprocess.run([lupdate, "-silent", "-locations", "none", "-extensions", "cpp,h", *folders,
                              "-ts", copy], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("lupdate failed:\n" + run.stdout + run.stderr)
        missing = unfinished(copy)
    for context, source in missing:
        print(f"no finished translation: {context}: {source!r}")
    if missing:
        print(f"{len(missing)} interface texts lack a Bosnian translation in translations/morvala_bs.ts "
              f"(run lupdate, then translate them)")
        return 1
    print("every interface text has its Bosnian translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
