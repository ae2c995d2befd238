#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays trials on an X11 window under a headless weston with XWayland as a person must on a screen
that refreshes: each key only once weston has presented the arrow. The photodiode tells when the X
server drew each picture into the picture box; weston's timeline tells when weston presented it: the
window surface's first commit after the drawing, that surface's next flush, the next repaint's
vblank (all CLOCK_MONOTONIC on weston 10). Prints what the benchmark's table reads, tab-separated.

    seen-player.py PHOTODIODE WINDOW X Y WIDTH HEIGHT START_X START_Y TRIALS [SCORE_FILE BACK_X BACK_Y]

START_X START_Y may be "key" and a key's name: a trial then starts with that key.

With a score file (the program), the score written is read there and the result window is closed
by its button at BACK; without one (the floor), the score is reckoned from the time the first arrow
was drawn, as the program's clock on X11 starts."""

import json
import os
import selectors
import statistics
import subprocess
import sys
import time

KEYS = ("Up", "Right", "Down", "Left")
HITS = 10


class Watch:
    """The photodiode's damage times and weston's timeline, read as they come."""

    def __init__(self, photodiode, window, area):
        self.damages, self.timeline = [], []
        self.diode = subprocess.Popen([photodiode, window, *area], stdout=subprocess.PIPE, text=True)
        self.weston = subprocess.Popen(["weston-debug", "timeline"], stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.diode.stdout, selectors.EVENT_READ, self.damages)
        self.selector.register(self.weston.stdout, selectors.EVENT_READ, self.timeline)
        while not self.damages or self.damages[0] != "ready":
            self.read(1.0)
        self.damages.clear()

    def read(self, timeout):
        """Reads what has come within timeout seconds; whether anything had."""
        ready = self.selector.select(timeout)
        for key, _ in ready:
            line = key.fileobj.readline()
            if key.data is self.damages:
                self.damages.append(line.strip() if line.strip() == "ready" else int(line))
            elif line.startswith("{") and '"T"' in line:
                event = json.loads(line)
                vblank = event.get("vblank_monotonic")
                key.data.append((event["T"][0] * 1_000_000 + event["T"][1] // 1000, event["N"], event.get("ws"),
                                 vblank and vblank[0] * 1_000_000 + vblank[1] // 1000))
        return bool(ready)

    def damage_after(self, moment, timeout):
        """The time of the first damage after moment (microseconds), once it has come; None after
        timeout seconds."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = next((d for d in self.damages if d > moment), None)
            if found:
                return found
            self.read(0.005)
        return None

    def presented(self, drawn, surface, timeout=2.0):
        """When weston presented what was drawn at drawn; its surface, once known, keeps out others."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            # XWayland may commit before the photodiode hears of the drawing.
            commit = next((e for e in self.timeline if e[0] >= drawn - 5000 and e[1] == "core_commit_damage"
                           and surface in (None, e[2])), None)
            flush = commit and next((e for e in self.timeline if e[0] >= commit[0]
                                     and e[1] == "core_flush_damage" and e[2] == commit[2]), None)
            shown = flush and next((e for e in self.timeline if e[0] >= flush[0]
                                    and e[1] == "core_repaint_finished"), None)
            if shown:
                return shown[3], commit[2]
            self.read(0.01)
        return None, surface

    def stop(self):
        for process in (self.diode, self.weston):
            process.kill()
            process.wait()


def score_of(milliseconds):
    """The score of a trial of this many milliseconds, as the trial reckons it."""
    return 0 if milliseconds > 10000 else round(round(10000 - milliseconds) / 20)


def now():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.strip()


def click_at(window, x, y):
    """Clicks at a point of the window's client area. XWayland 22.1 under a headless weston ends on
    a pointer warp, so the pointer is moved by how far it has to go (from xwininfo: xdotool counts a
    framed window's offset twice there)."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    left, top = (int(line.split(":")[1]) for line in info.splitlines() if "Absolute upper-left" in line)
    pointer = dict(line.split("=") for line in xdotool("getmouselocation", "--shell").split())
    xdotool("mousemove_relative", "--", str(left + int(x) - int(pointer["X"])), str(top + int(y) - int(pointer["Y"])))
    xdotool("click", "1")


def lines_of(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="latin-1") as file:
        return file.read().splitlines()


def main():
    photodiode, window, *numbers = sys.argv[1:10]
    area, start, trials = numbers[0:4], numbers[4:6], int(numbers[6])
    score_file, back = (sys.argv[10], sys.argv[11:13]) if len(sys.argv) > 10 else (None, None)
    watch = Watch(photodiode, window, area)
    surface = None
    seen_after_drawn, display_per_trial, written_less_seen = [], [], []
    for _ in range(trials):
        scores_before = len(lines_of(score_file)) if score_file else 0
        # The first arrow comes after the pause that follows the click; each later one after the
        # pause that follows its blank.
        after = now()
        if start[0] == "key":
            xdotool("key", start[1])
        else:
            click_at(window, *start)
        drawn, seen = [], []
        for _ in range(HITS):
            arrow_drawn = watch.damage_after(after, 3.0)
            if arrow_drawn is None:
                break
            shown, surface = watch.presented(arrow_drawn, surface)
            drawn.append(arrow_drawn)
            seen.append(shown)
            # The right key brings the blank at once; a wrong one brings nothing.
            for key in KEYS:
                pressed = now()
                xdotool("key", key)
                blank = watch.damage_after(pressed, 0.08)
                if blank:
                    after = blank + 100_000
                    break
        # The arrow after the tenth hit's pause, shown as the trial's clock stops.
        ended = watch.damage_after(after, 3.0)
        if len(drawn) == HITS and ended and None not in seen:
            seen_after_drawn += [(s - d) / 1000 for s, d in zip(seen, drawn)]
            display_per_trial.append(sum(s - d for s, d in zip(seen, drawn)) / 1000)
            from_seen = score_of((ended - seen[0]) / 1000)
            if score_file:
                for _ in range(100):
                    scores = [line for line in lines_of(score_file) if line.strip()]
                    if len(scores) > scores_before:
                        break
                    time.sleep(0.05)
                written_less_seen.append(int(scores[-1].strip()) - from_seen)
            else:
                written_less_seen.append(score_of((ended - drawn[0]) / 1000) - from_seen)
        if back:
            for _ in range(100):
                result = xdotool("search", "--onlyvisible", "--name", "^Ergebnis Zandel$")
                if result:
                    break
                time.sleep(0.05)
            click_at(result.split()[0], *back)
        # The window's own repaints meanwhile are no arrows: the next trial counts from its click.
        time.sleep(0.5)
        while watch.read(0):
            pass
    watch.stop()
    if display_per_trial:
        print(f"seen: each arrow, presented - drawn (ms)\t{statistics.median(seen_after_drawn):.1f}")
        print(f"seen: the display's time per trial (ms)\t{statistics.median(display_per_trial):.1f}")
        print(f"seen: score written - score from the first arrow seen\t{statistics.mean(written_less_seen):.2f}")
    print(f"seen: trials with every arrow seen\t{len(display_per_trial)}")


if __name__ == "__main__":
    main()
