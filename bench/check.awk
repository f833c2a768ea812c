# Reads Google Benchmark's JSON output (one field a line) and checks each figure against its
# target; the exit status is 1 when one misses it. Used by check.sh.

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
function verdict(ok) {
    if (!ok) missed++
    return ok ? "ok" : "MISSED"
}
function report(name) {
    if (name == "") return
    if (failed[name]) {
        printf "%-44s %s\n", name, verdict(0) " (did not run)"
        return
    }
    t = ms(real[name], unit[name])
    if (name ~ /VsFloor/) {
        line = sprintf("%-44s %9.1f ms  floor %9.1f ms  ratio %5.2f  target 1.5", name, t,
                       floor_ms[name], ratio[name])
        ok = ratio[name] <= 1.5
        if (name ~ /Archive/) {
            line = line sprintf("; longest posting beside it %.0f ms (target 1000)", wait[name])
            ok = ok && wait[name] <= 1000
        }
        print line "  " verdict(ok)
    } else if (name ~ /^(OpenWindow|ChooseJob|StationStartUp)/) {
        target = name ~ /StationStartUp/ ? 500 : 100
        printf "%-44s %9.1f ms  target %d ms  %s\n", name, t, target, verdict(t <= target)
    } else if (name ~ /^(BM_)?ImportLarge/) {
        printf "%-44s %9.1f ms  target 30000 ms  %s\n", name, t, verdict(t <= 30000)
    } else if (name ~ /^(StationPosting|BareInsert)\/[0-9]+\/.*_median$/) {
        split(name, part, "/")
        posting[part[1] "/" part[2]] = t  # "StationPosting/1000/min_time:0.100/repeats:25_median"
    }
}
/"name":/ { report(current); current = field($0); }
/"error_occurred": true/ { failed[current] = 1 }
/"real_time":/ { real[current] = field($0) + 0 }
/"time_unit":/ { unit[current] = field($0) }
/"floor_ms":/ { floor_ms[current] = field($0) + 0 }
/"ratio":/ { ratio[current] = field($0) + 0 }
/"station_wait_ms":/ { wait[current] = field($0) + 0 }
END {
    report(current)
    for (name in posting) {
        if (name !~ /^StationPosting\//) continue
        bare = name
        sub(/^StationPosting/, "BareInsert", bare)
        if (!(bare in posting)) continue
        size = name
        sub(/^StationPosting\//, "", size)
        r = posting[name] / posting[bare]
        printf "%-44s %9.2f ms  floor %9.2f ms  ratio %5.2f  target 1.3  %s\n",
               "StationPosting/" size " (medians)", posting[name], posting[bare], r,
               verdict(r <= 1.3)
    }
    print missed ? missed " figure(s) missed their target" : "every figure within its target"
    exit missed ? 1 : 0
}
