#!/usr/bin/env python3
"""Plays the game through a year away and then with the clock set back a day, on one folder.

The first run reaches the island, stays away a year (one frame covers it) and shuts down. Then a
building is made to have begun an upgrade at the last moment the game saw, and the second run
starts with the clock a day behind that moment. Both must start, play on and keep a whole save;
the second must say in its log that the clock went back and leave no action starting in its
future.

    tests/robust/clockrun.py --drive build/corvane-drive --pass-phrase PHRASE
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
START = 1700000000
YEAR, DAY = 365 * 86400, 86400

LOADED = ('expect sql "SELECT value FROM mainstate WHERE name_admin = \'database_loaded\'" = 1'
          " within 3m\n")
WHOLE = 'expect sql "PRAGMA integrity_check" = ok\n'


def play(drive, folder, time, text, name):
    path = os.path.join(folder, name + ".drive")
    with open(path, "w") as out:
        out.write(text)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    result = subprocess.run([drive, "--size", "640x360", "--data-dir", folder, "--time", str(time), "--shots",
                             os.path.join(folder, "shots"), path], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            errors="replace", timeout=600)
    with open(os.path.join(folder, name + ".log"), "w") as out:
        out.write(result.stdout)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--drive", required=True)
    parser.add_argument("--pass-phrase", required=True, help="the build's database pass phrase")
    args = parser.parse_args()
    key = hashlib.sha256(args.pass_phrase.encode()).hexdigest()
    folder = tempfile.mkdtemp(prefix="corvane-clock-")
    problems = []

    # Taps through the first start's scenes, so that buildings are running when the clock jumps.
    taps = "".join("tap 320 180\nwait 5s\n" for _ in range(12))
    first = play(args.drive, folder, START, LOADED + "wait 30s\n" + taps + "away 365d\nwait 5s\n" +
                 WHOLE + "restart\n" + LOADED + "wait 2s\n" + WHOLE, "year-away")
    if first.returncode != 0:
        problems.append("a year away: " + first.stdout[-2000:])
    # The driver's clock went on by the year and the waits: the upgrade began after them.
    seen = START + YEAR + 600
    subprocess.run(["sqlcipher", os.path.join(folder, "corvane_config.db"),
                    f"PRAGMA key='{key}'; UPDATE u_object SET action_time = {seen}, deal_num = 0 "
                    "WHERE idx = (SELECT min(idx) FROM u_object WHERE grade_num >= 1);"],
                   check=True, stdout=subprocess.DEVNULL)
    back = seen - DAY
    second = play(args.drive, folder, back, LOADED + "wait 10s\n" + taps + WHOLE +
                  f'expect sql "SELECT count(*) FROM u_object WHERE action_time > {back + 600}" = 0\n',
                  "day-back")
    if second.returncode != 0:
        problems.append("a day back: " + second.stdout[-2000:])
    elif "the clock was set back" not in second.stdout:
        problems.append("a day back: the log does not say that the clock went back")

    for problem in problems:
        print("clockrun:", problem)
    if problems:
        print("clockrun: the folder is kept in", folder)
        return 1
    shutil.rmtree(folder, ignore_errors=True)
    print("clockrun: a year away and a day back both play on")
    return 0


if __name__ == "__main__":
    sys.exit(main())
