#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs inside an X display (scripts/bench.sh starts one, with -noreset so that the server does
# not restart between programs) and prints the benchmark table.
# Arguments: the build folder, the number of runs of each measure (at least 5), the chart's path.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/windows.sh"
build=$(cd "$1" && pwd)
runs=$2
chart=$3

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

peak_kib() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$build" # the seed copy lies here

# 1. The trial in process, answered the moment each arrow shows; then with two busy loops on the
# two cores, with the trial's real-time priority and without it.
"$build/bench/bench-trial-overhead" "$runs" 2>/dev/null >"$work/overhead"
# The same natively on Wayland, on a headless weston of its own (pixman), where weston is installed.
if command -v weston >/dev/null; then
    bash "$(dirname "${BASH_SOURCE[0]}")/../tests/wayland/under-weston.sh" \
        "$build/bench/bench-trial-overhead" "$runs" 2>/dev/null >"$work/overhead-wayland" || true
    # On a screen that refreshes, with weston as the photodiode: the player waits for the
    # compositor's presentation of each arrow before pressing, as a person must.
    bash "$(dirname "${BASH_SOURCE[0]}")/../tests/wayland/under-weston.sh" \
        "$build/bench/bench-trial-overhead" "$runs" --seen 2>/dev/null >"$work/overhead-wayland-seen" || true
    # The same through XWayland, the program beside the floor, where weston has it.
    if command -v Xwayland >/dev/null; then
        for kind in program floor; do
            bash "$(dirname "${BASH_SOURCE[0]}")/xwayland-seen.sh" "$kind" "$build" "$runs" \
                2>/dev/null >"$work/xwayland-seen-$kind" || true
        done
    fi
fi
# At scale 2, as on a screen Qt scales by 2: X11 on a server with room for the window, and Wayland
# at output scale 2.
xvfb-run -a -s "-noreset -screen 0 2560x2048x24" env QT_SCALE_FACTOR=2 \
    "$build/bench/bench-trial-overhead" "$runs" 2>/dev/null >"$work/overhead-scale2"
if command -v weston >/dev/null; then
    ZANDEL_WESTON_SCALE=2 bash "$(dirname "${BASH_SOURCE[0]}")/../tests/wayland/under-weston.sh" \
        "$build/bench/bench-trial-overhead" "$runs" 2>/dev/null >"$work/overhead-wayland-scale2" || true
fi
busy() { while :; do :; done; }
busy & busy1=$!
busy & busy2=$!
"$build/bench/bench-trial-overhead" "$runs" 2>/dev/null >"$work/overhead-loaded"
"$build/bench/bench-trial-overhead" "$runs" --no-realtime 2>/dev/null >"$work/overhead-loaded-plain"
kill "$busy1" "$busy2"
wait "$busy1" "$busy2" 2>/dev/null || true

# 2 and 4. Start-up until the window is mapped, and a minimal Qt window as the baseline, measured
# before anything has started an accessibility bus. The score file is seeded by a first start that
# is not counted: the usual start finds it in place.
export XDG_DATA_HOME=$work/start
"$build/bench/map-wait" "Zandel-Programm" "$build/zandel-programm" >/dev/null
program_starts=() baseline_starts=() baseline_peaks=()
for run in $(seq "$runs"); do
    program_starts+=("$("$build/bench/map-wait" "Zandel-Programm" "$build/zandel-programm")")
    baseline_starts+=("$("$build/bench/map-wait" "Minimal" "$build/bench/bench-minimal-window")")
    "$build/bench/bench-minimal-window" &
    pid=$!
    wait_window "Minimal" >/dev/null
    sleep 0.5
    baseline_peaks+=("$(peak_kib "$pid")")
    stop "$pid"
done
# The same natively on Wayland, to the compositor's first repaint that shows the window.
if command -v weston >/dev/null; then
    bash "$(dirname "${BASH_SOURCE[0]}")/wayland-start.sh" "$build" "$runs" >"$work/start-wayland" 2>/dev/null || true
fi

# 3 and 4. On screen: the program, the floor (a plain Xlib program doing the same trial), the
# floor that also wakes its server before each pause ends, as the program does, and the program
# with the accessibility bridge on, as with a screen reader running, each in fresh processes of
# three trials on fresh X servers, played by a calm player started after the first click on Start
# (one xdotool process, a round of the four arrow keys every 0.1 s, so a right key waits for every
# arrow without loading the machine) and watched by the photodiode. Scores and peak memory come
# from the program's processes.
source "$(dirname "${BASH_SOURCE[0]}")/onscreen.sh"
trials_per_process=3
onscreen program "$runs" "$trials_per_process"
onscreen floor "$runs" "$trials_per_process"
onscreen floor-wake "$runs" "$trials_per_process"
onscreen program-a11y "$runs" "$trials_per_process" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
onscreen program-scale2 "$runs" "$trials_per_process" env QT_SCALE_FACTOR=2

# Medians of what the photodiode saw, in ms: all trials, first trials of a process, first hits,
# later hits (arrow to blank), and blank to the next arrow beyond the pause.
onscreen_median() {
    local kind=$1 what=$2
    case $what in
    all) awk '$1 == "trial" { print $3 }' "$work/onscreen-$kind" ;;
    first) awk '$1 == "trial" && $2 == 1 { print $3 }' "$work/onscreen-$kind" ;;
    later) awk '$1 == "trial" && $2 > 1 { print $3 }' "$work/onscreen-$kind" ;;
    firsthit) awk '$1 == "hit" && $3 == 0 && $4 >= 0 { print $4 }' "$work/onscreen-$kind" ;;
    laterhit) awk '$1 == "hit" && $3 > 0 && $4 >= 0 { print $4 }' "$work/onscreen-$kind" ;;
    toarrow) awk '$1 == "hit" { print $5 }' "$work/onscreen-$kind" ;;
    esac | median
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
# The points that milliseconds of a trial cost.
points() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 20 }'; }

# The per-trial figures, drawn for docs/timing.md.
if command -v gnuplot >/dev/null; then
    for kind in program floor floor-wake program-a11y; do
        awk '$1 == "trial" { print ++n, $3 }' "$work/onscreen-$kind" >"$work/plot-$kind"
    done
    gnuplot <<PLOT
set terminal pngcairo size 800,420 font "Liberation Sans,10"
set output "$chart"
set title "On screen beyond the pauses, per trial ($(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Xvfb)"
set xlabel "trial (three per process, the first played as a person does)"
set ylabel "ms"
set yrange [0:*]
set key top left
plot "$work/plot-program" with linespoints title "program", \
     "$work/plot-program-a11y" with linespoints title "program, accessibility bridge on", \
     "$work/plot-floor" with linespoints title "floor (plain Xlib)", \
     "$work/plot-floor-wake" with linespoints title "floor waking its server"
PLOT
fi

value() { awk -F'\t' -v key="$1" '$1 == key { print $2 }' "$work/${2:-overhead}"; }
program_start=$(printf '%s\n' "${program_starts[@]}" | median)
baseline_start=$(printf '%s\n' "${baseline_starts[@]}" | median)
program_peak=$(median <"$work/peaks-program")
baseline_peak=$(printf '%s\n' "${baseline_peaks[@]}" | median)

on_screen_row() {
    local label=$1 what=$2 goal=$3 program floor waking a11y
    program=$(onscreen_median program "$what") floor=$(onscreen_median floor "$what")
    waking=$(onscreen_median floor-wake "$what") a11y=$(onscreen_median program-a11y "$what")
    echo "| $label | $floor ms | $waking ms | $program ms | $(ratio "$program" "$floor") |" \
        "$(ratio "$program" "$waking") | $a11y ms | $(ratio "$a11y" "$floor") | $goal |"
}
echo "On screen, seen by the photodiode: $((runs * trials_per_process)) trials in $runs processes of each kind."
echo
echo "| on screen | floor | waking floor | program | program / floor | program / waking floor | a11y bridge on | a11y / floor | goal |"
echo "|---|---|---|---|---|---|---|---|---|"
on_screen_row "beyond the pauses, all trials" all "program / waking floor at most 2.0"
on_screen_row "beyond the pauses, first trial of each process" first "program / floor at most 1.25"
on_screen_row "beyond the pauses, later trials" later ""
on_screen_row "first hit: arrow -> blank" firsthit ""
on_screen_row "later hits: arrow -> blank" laterhit ""
on_screen_row "blank -> next arrow, beyond 200 ms" toarrow ""
echo "| scores (program) | | | $(tr '\n' ' ' <"$work/scores-program") | | | $(tr '\n' ' ' <"$work/scores-program-a11y") | | 400 every time |"
echo
echo "At scale 2 (QT_SCALE_FACTOR=2, on a server twice the size), against the same floor:"
echo
echo "| on screen, scale 2 | floor | program | program / floor | goal |"
echo "|---|---|---|---|---|"
for what in all first; do
    scaled=$(onscreen_median program-scale2 "$what") floor=$(onscreen_median floor "$what")
    echo "| beyond the pauses, $([[ $what == all ]] && echo "all trials" || echo "first trial of each process") |" \
        "$floor ms | $scaled ms | $(ratio "$scaled" "$floor") | |"
done
echo "| scores (program, scale 2) | | $(tr '\n' ' ' <"$work/scores-program-scale2") | | 400 every time |"
echo
echo "In process, medians of $runs trials; start-up and memory, medians of $runs runs."
echo
echo "| in process | value | goal |"
echo "|---|---|---|"
echo "| trial overhead per trial (gesamtzeit - 2000 ms, finer clock) | $(value 'trial overhead per trial (ms)') ms | at most 2.5 ms |"
echo "| trial overhead per hit | $(value 'trial overhead per hit (ms)') ms | |"
while IFS=$'\t' read -r step amount; do
    echo "| - ${step#  } | $amount | |"
done < <(grep '^  ' "$work/overhead")
if [[ -s $work/overhead-wayland ]]; then
    wayland=$(value 'trial overhead per trial (ms)' overhead-wayland)
    echo "| the same natively on Wayland (weston, headless, pixman) | $wayland ms ($(ratio "$wayland" "$(value 'trial overhead per trial (ms)')") of X11) | at most 1.25 of X11 |"
    echo "| - Wayland: blank shown / arrow shown after the pause | $(value '  blank shown' overhead-wayland) / $(value '  arrow shown, after the pause' overhead-wayland) | |"
fi
scale1=$(value 'trial overhead per trial (ms)') scale2=$(value 'trial overhead per trial (ms)' overhead-scale2)
echo "| the same at scale 2 (QT_SCALE_FACTOR=2) | $scale2 ms ($(ratio "$scale2" "$scale1") of scale 1) | at most 1.25 of scale 1 |"
echo "| - scale 2: blank shown / arrow shown after the pause | $(value '  blank shown' overhead-scale2) / $(value '  arrow shown, after the pause' overhead-scale2) | |"
if [[ -s $work/overhead-wayland && -s $work/overhead-wayland-scale2 ]]; then
    wayland2=$(value 'trial overhead per trial (ms)' overhead-wayland-scale2)
    echo "| natively on Wayland at output scale 2 | $wayland2 ms ($(ratio "$wayland2" "$wayland") of Wayland at scale 1) | at most 1.25 of scale 1 |"
fi
loaded=$(value 'trial overhead per trial (ms)' overhead-loaded)
loaded_plain=$(value 'trial overhead per trial (ms)' overhead-loaded-plain)
echo "| two busy loops, real-time priority | $loaded ms ($(ratio "$loaded" "$(value 'trial overhead per trial (ms)')") of unloaded) | at most 1.5 of unloaded |"
echo "| two busy loops, normal priority | $loaded_plain ms ($(ratio "$loaded_plain" "$(value 'trial overhead per trial (ms)')") of unloaded) | |"
echo "| start-up until mapped: program / minimal Qt window | $program_start ms / $baseline_start ms | |"
echo "| start-up ratio | $(awk -v a="$program_start" -v b="$baseline_start" 'BEGIN { printf "%.2f", a / b }') | at most 1.15 |"
if [[ -s $work/start-wayland ]]; then
    read -r wayland_start wayland_baseline <"$work/start-wayland"
    echo "| start-up until first shown, natively on Wayland (weston): program / minimal Qt window | $wayland_start ms / $wayland_baseline ms ($(awk -v a="$wayland_start" -v b="$wayland_baseline" 'BEGIN { printf "%.2f", a / b }')) | |"
fi
echo "| peak resident memory: program through a trial / minimal Qt window | $((program_peak / 1024)) MiB / $((baseline_peak / 1024)) MiB | |"
echo "| memory ratio | $(awk -v a="$program_peak" -v b="$baseline_peak" 'BEGIN { printf "%.2f", a / b }') | |"
program_peak2=$(median <"$work/peaks-program-scale2")
echo "| peak resident memory through a trial: scale 2 / scale 1 | $((program_peak2 / 1024)) MiB / $((program_peak / 1024)) MiB ($(awk -v a="$program_peak2" -v b="$program_peak" 'BEGIN { printf "%.2f", a / b }')) | at most 1.5 |"
if [[ -s $work/overhead-wayland-seen ]]; then
    echo
    echo "On a screen that refreshes: natively on a headless weston (pixman), each arrow answered once the"
    echo "compositor has presented it; $(value 'seen: trials with every arrow seen' overhead-wayland-seen) trials."
    echo
    display_time=$(value "seen: the display's time per trial (ms)" overhead-wayland-seen)
    echo "| refreshing screen, natively on Wayland | value | goal |"
    echo "|---|---|---|"
    echo "| each arrow, presented - commit (median) | $(value 'seen: each arrow, presented - commit (ms)' overhead-wayland-seen) ms | |"
    echo "| the display's time per trial, ten arrows (median) | $display_time ms, $(points "$display_time") points | |"
    counted=$(value "seen: the display's time the score counts, per trial (ms)" overhead-wayland-seen)
    limit=$(value "seen: at best, the first refresh after each pause, per trial (ms)" overhead-wayland-seen)
    echo "| of it counted by the score: the nine arrows after a pause (median) | $counted ms, $(points "$counted") points | |"
    echo "| the limit: each of the nine at the first refresh after its pause (median) | $limit ms, $(points "$limit") points | |"
    echo "| score written - score from the first arrow seen (mean) | $(value 'seen: score written - score from the first arrow seen' overhead-wayland-seen) | within 0.4 |"
    echo "| the same, had the clock started at the first arrow's commit (mean) | $(value 'seen: score from its commit - score from the first arrow seen' overhead-wayland-seen) | |"
fi
if [[ -s $work/xwayland-seen-program && -s $work/xwayland-seen-floor ]]; then
    echo
    echo "The same through XWayland on a headless weston: X11 programs, each arrow answered once weston has"
    echo "presented it (its timeline); $(value 'seen: trials with every arrow seen' xwayland-seen-program) and $(value 'seen: trials with every arrow seen' xwayland-seen-floor) trials."
    echo
    echo "| refreshing screen, through XWayland | program | floor (plain Xlib) |"
    echo "|---|---|---|"
    for key in "each arrow, presented - drawn (ms)" "the display's time per trial (ms)" \
        "score written - score from the first arrow seen"; do
        echo "| $key | $(value "seen: $key" xwayland-seen-program) | $(value "seen: $key" xwayland-seen-floor) |"
    done
    echo "| the display's time per trial, in points | $(points "$(value "seen: the display's time per trial (ms)" xwayland-seen-program)") | $(points "$(value "seen: the display's time per trial (ms)" xwayland-seen-floor)") |"
fi
