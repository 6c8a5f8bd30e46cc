"""Prints the performance table from the benchmark JSON files and the probe's result lines.

Usage: report.py RESULTS_DIR

RESULTS_DIR holds model.json, tick.json and bitmap.json (Google Benchmark, with repetitions) and
process.txt, lines of "<label> name=value ...", one per probe run.
"""

import json
import os
import statistics
import sys


def load_benchmarks(path):
    """Median real time in microseconds and counters by benchmark name."""
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    found = {}
    for run in data["benchmarks"]:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = run.get("run_name", run["name"])
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run.get("time_unit", "ns")]
        found[name] = {"us": run["real_time"] * scale, "allocs": run.get("allocs/tick")}
    return found


def load_process(path):
    """Probe results: label -> list of dicts of floats."""
    runs = {}
    if not os.path.exists(path):
        return runs
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            fields = {}
            for word in words[1:]:
                key, _, value = word.partition("=")
                try:
                    fields[key] = float(value)
                except ValueError:
                    fields[key] = value
            runs.setdefault(words[0], []).append(fields)
    return runs


def median(runs, key):
    values = [run[key] for run in runs if isinstance(run.get(key), float)]
    return statistics.median(values) if values else None


def verdict(ok):
    return "met" if ok else "MISSED"


def micro_table(results):
    model, tick, bitmap = (load_benchmarks(os.path.join(results, name))
                           for name in ("model.json", "tick.json", "bitmap.json"))
    if not (model or tick or bitmap):
        return
    rows = []
    for length in (0, 100, 1000, 1367):
        own = tick.get(f"ModelTick/{length}")
        standin = model.get(f"StandinTick/{length}")
        draw_only = model.get(f"StandinDraw/{length}")
        real = bitmap.get(f"BitmapTick/{length}")
        rows.append((length, own, standin, draw_only, real))
    print("Model tick (collides, eat, move), median of the repetitions, microseconds")
    print(f"{'segments':>8} {'model alone':>12} {'per seg ns':>10} {'allocs':>7}"
          f" {'stand-in':>10} {'its log':>10} {'mem bitmap':>11} {'allocs':>7}")
    for length, own, standin, draw_only, real in rows:
        def us(entry):
            return f"{entry['us']:.3f}" if entry else "-"

        per = f"{own['us'] * 1000 / length:.1f}" if own and length else "-"
        own_allocs = f"{own['allocs']:.0f}" if own and own["allocs"] is not None else "-"
        real_allocs = f"{real['allocs']:.0f}" if real and real["allocs"] is not None else "-"
        print(f"{length:>8} {us(own):>12} {per:>10} {own_allocs:>7} {us(standin):>10}"
              f" {us(draw_only):>10} {us(real):>11} {real_allocs:>7}")
    full = rows[-1][1]
    if full:
        print(f"Goal: model work under 5 us at 1367 segments: {full['us']:.2f} us,"
              f" {verdict(full['us'] < 5.0)}")
    allocs = [r[1]["allocs"] for r in rows if r[1] and r[1]["allocs"] is not None]
    if allocs:
        print(f"Goal: no heap allocation in a tick that does not grow the snake:"
              f" {max(allocs):.0f} per tick, {verdict(max(allocs) == 0)}")
    print()
    print("Food placement and the record file, microseconds")
    for name, label in (("PlaceFood/0", "placeFood, empty body"),
                        ("PlaceFood/1367", "placeFood, one free cell"),
                        ("PlaceFood/1368", "placeFood, no free cell"),
                        ("LoadRecord", "loadRecord"),
                        ("SaveRecord/beats", "saveRecord, score beats the record"),
                        ("SaveRecord/below", "saveRecord, score below the record")):
        entry = model.get(name)
        if not entry:
            continue
        goal = ""
        if name in ("PlaceFood/1367", "PlaceFood/1368"):
            goal = f"   goal under 50 us: {verdict(entry['us'] < 50.0)}"
        print(f"  {label:<38} {entry['us']:>9.2f}{goal}")
    print()


def process_table(results):
    runs = load_process(os.path.join(results, "process.txt"))
    if not runs.get("play-game"):
        return
    print("Whole process under Xvfb, medians over the runs, ratio = game / bare")

    def cpu(label):
        key = "perf_cpu_ms" if median(runs.get(label, []), "perf_cpu_ms") is not None else None
        if key:
            return median(runs[label], key), "perf task-clock"
        value = median(runs.get(label, []), "proc_cpu_s")
        return (value * 1000 if value is not None else None), "/proc utime+stime"

    def line(what, game, bare, unit, goal, limit, difference=False):
        if game is None or bare is None:
            print(f"  {what:<44} no figures")
            return
        if difference:
            ratio = f"{game - bare:+.1f} {unit}"
            ok = game - bare <= limit
        elif bare > 0:
            ratio = f"{game / bare:.2f} x"
            ok = game / bare <= limit
        else:
            ratio = "n/a"
            ok = game <= limit
        print(f"  {what:<44} {game:>10.2f} {bare:>10.2f} {unit:<4} {ratio:>10}   {goal}:"
              f" {verdict(ok)}")

    print(f"  {'':<44} {'game':>10} {'bare':>10}")
    line("launch to first shown frame", median(runs.get("launch-game", []), "first_frame_s"),
         median(runs.get("launch-bare", []), "first_frame_s"), "s", "within 1.3 x", 1.3)
    idle_game, source = cpu("idle-game")
    idle_bare, _ = cpu("idle-bare")
    seconds = median(runs.get("idle-game", []), "span_s") or 10.0
    line(f"CPU, start screen idle {seconds:.0f} s ({source})", idle_game, idle_bare, "ms",
         "about zero (under 10 ms)", 10.0 if not idle_bare else 10.0 / idle_bare)
    switches = "perf_switches" if median(runs.get("idle-game", []), "perf_switches") is not None \
        else "proc_switches"
    line(f"wake-ups (context switches), idle {seconds:.0f} s",
         median(runs.get("idle-game", []), switches), median(runs.get("idle-bare", []), switches),
         "", "at most 5 a second over the bare program's (the pads' driver wakes 4 times)",
         5.0 * seconds, difference=True)
    play_game, source = cpu("play-game")
    play_bare, _ = cpu("play-bare")
    line(f"CPU, speed 30 for {seconds:.0f} s ({source})", play_game, play_bare, "ms",
         "within 1.2 x", 1.2)
    line("wake-ups (context switches), speed 30",
         median(runs.get("play-game", []), switches), median(runs.get("play-bare", []), switches),
         "", "for information", float("inf"))
    rss_game = max((median(runs.get(l, []), "maxrss_kb") or 0) for l in ("idle-game", "play-game"))
    rss_bare = max((median(runs.get(l, []), "maxrss_kb") or 0) for l in ("idle-bare", "play-bare"))
    line("peak memory, max RSS (time -v)", rss_game / 1024, rss_bare / 1024, "MB",
         "within 10 MB", 10.0, difference=True)
    alive = [run.get("alive") for run in runs.get("play-game", [])]
    dead = sum(1 for a in alive if a != 1.0)
    print(f"  game still playing at the end of each speed-30 run: {len(alive) - dead} of"
          f" {len(alive)}")
    failed = sum(1 for label in runs for run in runs[label] if "error" in run)
    if failed:
        print(f"  runs that failed to show a first frame: {failed}")


def scale_table(results):
    runs = load_process(os.path.join(results, "process.txt"))
    labels = {1: "game", 2: "scale2", 3: "scale3"}
    if not runs.get("play-scale2"):
        return
    print()
    print("Larger windows, medians over the runs, ratio = scale N / scale 1")

    def cpu(label):
        value = median(runs.get(label, []), "perf_cpu_ms")
        if value is None:
            value = median(runs.get(label, []), "proc_cpu_s")
            value = value * 1000 if value is not None else None
        return value

    def figure(value, unit):
        return f"{value:>10.3f} {unit}" if value is not None else f"{'-':>10} {unit}"

    base_cpu = cpu("play-game")
    base_launch = median(runs.get("launch-game", []), "first_frame_s")
    print(f"  {'scale':<6} {'CPU speed 30':>13} {'ratio':>6} {'first frame':>13} {'ratio':>6}")
    for scale, name in labels.items():
        play = cpu(f"play-{name}")
        launch = median(runs.get(f"launch-{name}", []), "first_frame_s")
        cpu_ratio = f"{play / base_cpu:.2f}" if play and base_cpu else "-"
        launch_ratio = f"{launch / base_launch:.2f}" if launch and base_launch else "-"
        print(f"  {scale:<6} {figure(play, 'ms')} {cpu_ratio:>6} {figure(launch, 's')}"
              f" {launch_ratio:>6}")
    print("  Drawing the window again once uncovered: the program's CPU per uncovering, the wait"
          " until its pixels are back (late by up to one capture) and one capture")
    for kind in ("start", "paused"):
        for scale in labels:
            label = f"expose-{kind}-scale{scale}"
            if not runs.get(label):
                continue
            restored = sum(run.get("restored", 0) for run in runs[label])
            asked = sum(run.get("exposes", 0) for run in runs[label])
            print(f"  {kind + ' screen' if kind == 'start' else 'paused game':<12} scale {scale}"
                  f" {figure(median(runs[label], 'redraw_cpu_ms'), 'ms CPU')}"
                  f" {figure(median(runs[label], 'redraw_wait_ms'), 'ms wait')}"
                  f" {figure(median(runs[label], 'capture_ms'), 'ms capture')}"
                  f"   restored {restored:.0f} of {asked:.0f}")


def per_second(runs, key):
    """The median over the runs of a figure divided by each run's measuring span."""
    values = [run[key] / run["span_s"] for run in runs
              if isinstance(run.get(key), float) and run.get("span_s")]
    return statistics.median(values) if values else None


def frame_time_rows(runs, rows, width):
    """The frame-time table's header and a row for each (label, name) whose runs timed frames:
    medians over the rounds of each run's median and p99, the worst frame, frames and those over
    the tick summed. A build without frame times (one from before they were taken) has no row."""
    print(f"  {'':<{width}} {'median ms':>10} {'p99 ms':>8} {'max ms':>8} {'frames':>7}"
          f" {'over':>5}")
    for label, name in rows:
        if not runs.get(label) or median(runs[label], "frame_median_ms") is None:
            continue
        frames = sum(run.get("frames", 0) for run in runs[label])
        over = sum(run.get("frames_over", 0) for run in runs[label])
        worst = max((run.get("frame_max_ms", 0) for run in runs[label]), default=0)
        print(f"  {name:<{width}} {median(runs[label], 'frame_median_ms'):>10.2f}"
              f" {median(runs[label], 'frame_p99_ms'):>8.2f} {worst:>8.2f} {frames:>7.0f}"
              f" {over:>5.0f}")


def budget_table(results):
    runs = load_process(os.path.join(results, "process.txt"))
    if not runs.get("budget-scale1-game"):
        return
    print()
    print("Budgets at speed 30, medians over the interleaved rounds (perf task-clock and context"
          " switches, every thread, per second)")
    sizes = (("scale1", "scale 1, 360 x 400", 0.65), ("scale3", "scale 3, 1080 x 1200", 0.55),
             ("large", "3840 x 2160 window", 0.33))
    print(f"  {'':<22} {'CPU ms/s':>30} {'':>12} {'wake-ups/s':>24} {'':>8} {'CPU ms/s':>9}")
    print(f"  {'':<22} {'before':>9} {'after':>9} {'ratio':>9} {'goal':>15}"
          f" {'before':>8} {'after':>8} {'goal':>8} {'bare':>9} {'game/bare':>10}")
    for size, what, limit in sizes:
        before = per_second(runs.get(f"budget-{size}-before", []), "perf_cpu_ms")
        game = per_second(runs.get(f"budget-{size}-game", []), "perf_cpu_ms")
        bare = per_second(runs.get(f"budget-{size}-bare", []), "perf_cpu_ms")
        wake_before = per_second(runs.get(f"budget-{size}-before", []), "perf_switches")
        wake_game = per_second(runs.get(f"budget-{size}-game", []), "perf_switches")

        def fig(value, width=9):
            return f"{value:>{width}.1f}" if value is not None else f"{'-':>{width}}"

        ratio = game / before if game and before else None
        goal = f"<= {limit:.2f}: {verdict(ratio <= limit)}" if ratio is not None else "-"
        wake_goal = f"<=200: {verdict(wake_game <= 200)}" if wake_game is not None else "-"
        ratio_text = f"{ratio:.2f} x" if ratio is not None else "-"
        bare_ratio = f"{game / bare:.2f} x" if game and bare else "-"
        print(f"  {what:<22} {fig(before)} {fig(game)} {ratio_text:>9} {goal:>15}"
              f" {fig(wake_before, 8)} {fig(wake_game, 8)} {wake_goal:>8} {fig(bare)}"
              f" {bare_ratio:>10}")
        for which in ("before", "game"):
            alive = [run.get("alive") for run in runs.get(f"budget-{size}-{which}", [])]
            if alive.count(1.0) != len(alive):
                print(f"    {which}: the game was still playing at the end of {alive.count(1.0)}"
                      f" of {len(alive)} runs")

    print("  Frame time, tick to flip done, in the 3840 x 2160 window (medians over the rounds"
          " of each run's figure; frames over the 33.3 ms tick summed)")
    frame_time_rows(runs, [(f"budget-large-{which}", which)
                           for which in ("before", "game", "bare")], 10)
    game = runs.get("budget-large-game", [])
    if game:
        med, p99 = median(game, "frame_median_ms"), median(game, "frame_p99_ms")
        over = sum(run.get("frames_over", 0) for run in game)
        print(f"  Goals: median <= 12 ms: {verdict(med <= 12)}; p99 <= 20 ms: {verdict(p99 <= 20)};"
              f" no frame over the tick: {verdict(over == 0)}")

    print("  Idle (ms/s and wake-ups/s): the start screen, and the restart screen after a speed-30"
          " game")
    for what, label in (("start screen", "idle"), ("restart screen", "restart")):
        cells = []
        for which in ("before", "game"):
            entries = runs.get(f"budget-{label}-{which}", [])
            cpu, wake = per_second(entries, "perf_cpu_ms"), per_second(entries, "perf_switches")
            if cpu is not None:
                cells.append(f"{which} {cpu:.2f} ms/s {wake:.1f}/s")
        print(f"  {what:<16} " + ", ".join(cells))
    bare = runs.get("budget-idle-bare", [])
    if bare:
        print(f"  {'bare, no timer':<16} {per_second(bare, 'perf_cpu_ms'):.2f} ms/s"
              f" {per_second(bare, 'perf_switches'):.1f}/s")

    pixels = [(label[len("pixels-"):], run) for label, entries in runs.items()
              if label.startswith("pixels-") and "shots" in entries[0] for run in entries]
    if pixels:
        print("  Pixels of both builds compared, screen by screen (the build before, then this"
              " one):")
        for name, run in pixels:
            shot = os.path.join(results, "shots", f"{run['shots']:.0f}")
            found = compare_shots(f"{shot}-before.ppm", f"{shot}-game.ppm", run["region"])
            print(f"    {name:<24} {run['region']:<8} {found}")


def read_ppm(path):
    """Width, height and RGB bytes of a binary PPM as the probe writes it; None if unreadable."""
    try:
        with open(path, "rb") as f:
            data = f.read()
        magic, size, depth, pixels = data.split(b"\n", 3)
        width, height = map(int, size.split())
        return width, height, pixels
    except (OSError, ValueError):
        return None


def compare_shots(before_path, after_path, region):
    """'identical' or what differs; region 'borders' compares only the window outside the game,
    laid out as the game lays itself out, and requires it black."""
    before, after = read_ppm(before_path), read_ppm(after_path)
    if not before or not after:
        return "MISSING screenshot"
    if before[:2] != after[:2]:
        return f"DIFFERENT sizes {before[:2]} and {after[:2]}"
    width, height = before[:2]
    if region == "whole":
        if before[2] == after[2]:
            return "identical"
        differing = sum(1 for i in range(0, len(before[2]), 3)
                        if before[2][i:i + 3] != after[2][i:i + 3])
        return f"DIFFERENT in {differing} pixels"
    scale = max(1, min(width // 360, height // 400))
    left, top = (width - 360 * scale) // 2, (height - 400 * scale) // 2
    right, bottom = left + 360 * scale, top + 400 * scale
    differing = not_black = 0
    for y in range(height):
        row = y * width * 3
        spans = [(0, width)] if y < top or y >= bottom else [(0, left), (right, width)]
        for x1, x2 in spans:
            a, b = before[2][row + x1 * 3:row + x2 * 3], after[2][row + x1 * 3:row + x2 * 3]
            if a != b:
                differing += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
            if b.count(0) != len(b):
                not_black += sum(1 for i in range(0, len(b), 3) if b[i:i + 3] != b"\0\0\0")
    if differing or not_black:
        return f"DIFFERENT: {differing} border pixels differ, {not_black} not black"
    return f"identical, all black ({width * height - 360 * 400 * scale * scale} pixels)"


def desktop_table(results):
    runs = load_process(os.path.join(results, "process.txt"))
    if not runs.get("desktop-scale1-game"):
        return
    print()
    print("The whole desktop at speed 30: the game (perf task-clock) + the X server (+ picom),"
          " ms/s, medians over the interleaved rounds [lowest-highest]")
    sizes = (("scale1", "scale 1, 360 x 400", 1.00), ("scale3", "scale 3, 1080 x 1200", 0.80),
             ("large", "3840 x 2160 window", 0.40), ("large-picom", "3840 x 2160, picom", 0.30))

    def totals(entries):
        """Per run: the game's, the X server's, the compositor's and the desktop's ms/s."""
        found = []
        for run in entries:
            span = run.get("span_s")
            if not span or not isinstance(run.get("perf_cpu_ms"), float):
                continue
            game = run["perf_cpu_ms"] / span
            server = run.get("xserver_cpu_s", 0.0) * 1000 / span
            compositor = run.get("picom_cpu_s", 0.0) * 1000 / span
            found.append((game, server, compositor, game + server + compositor))
        return found

    def cell(values):
        if not values:
            return f"{'-':>22}"
        return f"{statistics.median(values):>7.1f} [{min(values):.0f}-{max(values):.0f}]".rjust(22)

    print(f"  {'':<20} {'':<7} {'game':>22} {'X server':>22} {'picom':>22} {'desktop':>22}"
          f" {'ratio':>7} {'goal':>14}")
    for size, what, limit in sizes:
        medians = {}
        for which in ("before", "game"):
            found = totals(runs.get(f"desktop-{size}-{which}", []))
            if not found:
                continue
            columns = list(zip(*found))
            medians[which] = [statistics.median(column) for column in columns]
            ratio = goal = ""
            if which == "game" and "before" in medians:
                value = medians["game"][3] / medians["before"][3]
                ratio = f"{value:.2f} x"
                goal = f"<= {limit:.2f}: {verdict(value <= limit)}"
                game_ratio = medians["game"][0] / medians["before"][0]
                goal += f"; game alone {game_ratio:.2f} x"
            label = what if which == "before" or "before" not in medians else ""
            print(f"  {label:<20} {which if which == 'before' else 'after':<7}"
                  f" {cell(columns[0])} {cell(columns[1])} {cell(columns[2])} {cell(columns[3])}"
                  f" {ratio:>7} {goal}")
            alive = [run.get("alive") for run in runs.get(f"desktop-{size}-{which}", [])]
            if alive.count(1.0) != len(alive):
                print(f"    the game was still playing at the end of {alive.count(1.0)} of"
                      f" {len(alive)} runs")

    print("  Frame time, tick to flip done or copy made (median and p99 over the rounds of each"
          " run's figure; frames over the 33.3 ms tick summed)")
    frame_time_rows(runs, [(f"desktop-{size}-{which}",
                            size + " " + ("before" if which == "before" else "after"))
                           for size in ("large", "large-picom") for which in ("before", "game")],
                    24)
    print("  Idle start screen: " + ", ".join(
        f"{which} {statistics.median([t[0] for t in found]):.2f} + "
        f"{statistics.median([t[1] for t in found]):.2f} ms/s"
        for which in ("before", "game")
        for found in [totals(runs.get(f"desktop-idle-{which}", []))] if found))


def main():
    results = sys.argv[1]
    micro_table(results)
    process_table(results)
    scale_table(results)
    budget_table(results)
    desktop_table(results)


if __name__ == "__main__":
    main()
