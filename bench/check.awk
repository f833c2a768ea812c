# Reads Google Benchmark's JSON output (one field a line) and checks each figure against its
# target; the exit status is 1 when one misses it or when a figure expected is missing (a
# benchmark that did not run, or ran without giving it). Each figure is printed with the machine's
# 1-minute load over its benchmark's run, from the <name>.load check.sh writes beside <name>.json.
# Used by check.sh.

function ms(value, unit) {
    if (unit == "ns") return value / 1e6
    if (unit == "us") return value / 1e3
    if (unit == "s") return value * 1e3
    return value
}
function field(line) {
    sub(/^[^:]*: */, "", line)
    sub(/,$/, "", line)
    gsub(/"/, "", line)
    return line
}
# A benchmark's name without what Google Benchmark adds for its options.
function plain(name) {
    sub(/\/(min_time|manual_time|iterations|real_time|repeats|process_time).*$/, "", name)
    return name
}
function verdict(ok) {
    if (!ok) missed++
    return (shown_load == "" ? "" : "load " shown_load "  ") (ok ? "ok" : "MISSED")
}
# The load check.sh noted for the run that wrote `json`.
function load_of(json,    file, line) {
    if (json in loads) return loads[json]
    file = json
    sub(/\.json$/, ".load", file)
    line = ""
    if ((getline line < file) <= 0) line = ""
    close(file)
    loads[json] = line
    return line
}
# The ratio a figure must keep: `quiet` of its floor on a quiet machine (the load of its run under
# a quarter of the cores; 1.2 when not given), else its line for a loaded one.
function ratio_target(line, quiet,    parts) {
    if (quiet == "") quiet = 1.2
    if (shown_load == "" || cores == "") return line
    split(shown_load, parts, "-")
    return parts[1] + 0 < cores / 4 && parts[2] + 0 < cores / 4 ? quiet : line
}
function within(name, value, target) {
    return sprintf("%-46s %9.1f ms  target %d ms  %s\n", name, value, target,
                   verdict(value <= target))
}
function report(raw, name) {
    if (raw == "") return
    name = plain(raw)
    shown_load = load_of(file_of[raw])
    if (failed[raw]) {
        printf "%-46s %s\n", name, verdict(0) " (did not run)"
        return
    }
    t = ms(real[raw], unit[raw])
    if (name ~ /^(StationPosting|LatePosting|LatePostingFloor)\/[0-9]+$/ && raw ~ /_median$/) {
        posting[name] = t
        posting_load[name] = shown_load
        # A posting timed beside its floor: the medians of the floor's time and of the ratio.
        if (bare_ms[raw] != "") {
            posting_floor[name] = bare_ms[raw]
            posting_ratio[name] = ratio[raw]
        }
        return
    }
    if (name ~ /VsFloor/) {
        # The archive beside its floor, the same set-based move in the fewest batches its
        # one-transaction time needs (k): 1.1 quiet, 1.3 loaded.
        target = name ~ /Archive/ ? ratio_target(1.3, 1.1) : ratio_target(1.3)
        line = sprintf("%-46s %9.1f ms  floor %9.1f ms  ratio %5.2f  target %.1f", name, t,
                       floor_ms[raw], ratio[raw], target)
        ok = ratio[raw] <= target
        if (name ~ /Archive/) {
            line = line sprintf(";\n%46s at most %d batches a run over its k (target 1; k %.1f, one transaction %.1f ms),",
                                "", over_k[raw], k[raw], one_transaction[raw])
            line = line sprintf("\n%46s a station process's longest posting beside it %.0f ms (target 1000; median %.0f),",
                                "", wait[raw], median_wait[raw])
            line = line sprintf(" the window without an answer at most %.0f ms (target 200);",
                                stall[raw])
            line = line sprintf("\n%46s its longest batch %.0f ms, the floor's own %.0f ms (information)",
                                "", longest_batch[raw], floor_batch[raw])
            ok = ok && over_k[raw] != "" && over_k[raw] <= 1
            ok = ok && wait[raw] != "" && wait[raw] <= 1000 && stall[raw] != "" && stall[raw] <= 200
        }
        print line "  " verdict(ok)
        if (!(name ~ /Archive/)) {
            # A clerk's first report of the day: its memory faulted in as well.
            if (first[raw] == "") printf "%-46s %s\n", name " first", verdict(0) " (missing)"
            else printf "%s", within(name " first", first[raw], 1000)
        }
        seen[name] = 1
    } else if (name ~ /^PrintSteps\//) {
        printf "%-46s longest step %6.1f ms  sign painted after %6.1f ms  target 100 ms  %s\n",
               name, t, sign[raw], verdict(t <= 100 && sign[raw] != "" && sign[raw] <= 100)
        if (name ~ /Listing/) {
            # The listing's Both built before the print, and its list sorted again.
            printf "%-46s longest step %6.1f ms  sign painted after %6.1f ms  target 100 ms  %s\n",
                   "  its Both", both_step[raw], both_sign[raw],
                   verdict(both_step[raw] != "" && both_step[raw] <= 100 &&
                           both_sign[raw] != "" && both_sign[raw] <= 100)
            if (sort_ms[raw] == "") printf "%-46s %s\n", "  its sort", verdict(0) " (missing)"
            else printf "%s", within("  its list sorted by a column", sort_ms[raw], 100)
        }
        seen[name] = 1
    } else if (name ~ /^(OpenWindow|OpenJobList|ChooseJob|StationStartUp|FirstPaint)/) {
        printf "%s", within(name, t, name ~ /StationStartUp/ ? 500 : 100)
        seen[name] = 1
    } else if (name ~ /^(BM_)?ImportLarge\/50000$/) {
        printf "%s", within(name, t, 30000)
        # Beside its floor, the same work the shortest way (each customer looked for by name, its
        # rows written 32 to a statement, committed as often as the import's batches): the
        # merge's batches without the pauses for the stations (beside it the whole import's
        # ratio, and the merge's beside the writes alone, in its commits and in one transaction).
        target = ratio_target(1.3)
        printf "%-46s floor %9.1f ms  ratio %5.2f (with the pauses %5.2f; of the writes alone %5.2f, in one transaction %5.2f)  target %.1f  %s\n",
               "  the merge beside the same work", floor_ms[raw], merge_ratio[raw], ratio[raw],
               merge_writes[raw], merge_one[raw], target,
               verdict(floor_ms[raw] != "" && merge_ratio[raw] != "" && merge_ratio[raw] <= target)
        printf "%-46s median %6.1f ms  longest %6.1f ms  target 100 / 500 ms  %s\n",
               "  a station's posting beside it", median_wait[raw], wait[raw],
               verdict(median_wait[raw] != "" && median_wait[raw] <= 100 && wait[raw] <= 500)
        seen[name] = 1
    }
}
/"name":/ { report(current); current = field($0); file_of[current] = FILENAME }
/"error_occurred": true/ { failed[current] = 1 }
/"real_time":/ { real[current] = field($0) + 0 }
/"time_unit":/ { unit[current] = field($0) }
/"floor_ms":/ { floor_ms[current] = field($0) + 0 }
/"first_ms":/ { first[current] = field($0) + 0 }
/"ratio":/ { ratio[current] = field($0) + 0 }
/"merge_ratio":/ { merge_ratio[current] = field($0) + 0 }
/"merge_ratio_one_transaction":/ { merge_one[current] = field($0) + 0 }
/"merge_ratio_writes":/ { merge_writes[current] = field($0) + 0 }
/"bare_ms":/ { bare_ms[current] = field($0) + 0 }
/"station_wait_ms":/ { wait[current] = field($0) + 0 }
/"station_median_ms":/ { median_wait[current] = field($0) + 0 }
/"longest_stall_ms":/ { stall[current] = field($0) + 0 }
/"k":/ { k[current] = field($0) + 0 }
/"most_over_k":/ { over_k[current] = field($0) + 0 }
/"longest_batch_ms":/ { longest_batch[current] = field($0) + 0 }
/"floor_longest_batch_ms":/ { floor_batch[current] = field($0) + 0 }
/"one_transaction_ms":/ { one_transaction[current] = field($0) + 0 }
/"sign_ms":/ { sign[current] = field($0) + 0 }
/"both_longest_step_ms":/ { both_step[current] = field($0) + 0 }
/"both_sign_ms":/ { both_sign[current] = field($0) + 0 }
/"sort_ms":/ { sort_ms[current] = field($0) + 0 }
END {
    report(current)
    for (name in posting) {
        # Each posting beside its floor: the bare insert timed beside every posting, or for a
        # late posting the bare insert and the later rows moved by one statement, timed apart.
        if (name ~ /^StationPosting\//) {
            if (!(name in posting_floor)) continue
            floor = posting_floor[name]
            r = posting_ratio[name]
        } else if (name ~ /^LatePosting\//) {
            bare = name
            sub(/^LatePosting/, "LatePostingFloor", bare)
            if (!(bare in posting)) continue
            floor = posting[bare]
            r = posting[name] / floor
        } else {
            continue
        }
        shown_load = posting_load[name]
        target = ratio_target(1.3)
        printf "%-46s %9.2f ms  floor %9.2f ms  ratio %5.2f  target %.1f  %s\n",
               name " (medians)", posting[name], floor, r, target, verdict(r <= target)
        seen[name] = 1
    }
    # Every figure the check stands for; one that is not there fails it.
    shown_load = ""
    n = split(expected, names, ",")
    for (i = 1; i <= n; i++)
        if (!(names[i] in seen)) printf "%-46s %s\n", names[i], verdict(0) " (missing)"
    if (n == 0) printf "%-46s %s\n", "the list of expected figures", verdict(0) " (missing)"
    print missed ? missed " figure(s) missed their target or are missing" \
                 : "every figure within its target"
    exit missed ? 1 : 0
}
