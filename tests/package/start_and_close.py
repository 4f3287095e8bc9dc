#!/usr/bin/env python3
"""Starts the game under a virtual X display with a window manager, lets it
run for a few seconds and closes its window: it must still be running by then
and end with status 0. For installs with files missing.

usage: start_and_close.py PATH/TO/vorlanx
Exit status 77 means a tool this test needs is missing (skipped).
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_test  # noqa: E402  (beside this script, or on its path)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    with desktop_test.virtual_desktop((1024, 768)) as (env, connection, _):
        session = desktop_test.Session(os.path.abspath(sys.argv[1]), env, connection)
        try:
            time.sleep(3)
            if session.process.poll() is not None:
                desktop_test.fail("the game ended by itself with %d: %s" %
                                  (session.process.returncode, session.process.stderr.read()))
            session.close()
        finally:
            session.kill()


if __name__ == "__main__":
    main()
