# Runs Orca as its own launcher does, its debug log written line by line: Orca writes it
# through a buffer, and a test that waits for what Orca speaks must read each line as it comes.
# Usage: python3 orca_journal_ligne.py <log> [Orca's options...]
import builtins
import runpy
import sys

journal = sys.argv[1]
ouvre_d_origine = builtins.open


def ouvre(fichier, mode="r", *args, **kwargs):
    if fichier == journal and "w" in mode:
        kwargs["buffering"] = 1
    return ouvre_d_origine(fichier, mode, *args, **kwargs)


builtins.open = ouvre
sys.argv = ["orca", "--debug-file", journal] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
