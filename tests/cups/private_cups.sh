# tests/cups/private_cups.sh: a print server of the test's own, sourced by
# scenarios that print through it.
#
#   . tests/cups/private_cups.sh
#   cupsStart "$folder"            # scheduler in $folder; sets CUPS_SERVER
#   cupsAddVirtualPrinter TESTQ    # a PDF queue whose jobs are kept as files
#   ...                            # lp, lpstat, the program: all use CUPS_SERVER
#   cupsJobFiles TESTQ             # the files of the jobs the printer received
#   cupsJobPasses TESTQ 1 checks.test   # job 1's attributes pass an ipptool test
#   cupsStop
#
# The scheduler (cupsd -f) keeps its configuration, spool, logs and socket in
# the folder and listens on that socket only, so no print server of the
# machine is touched. A virtual printer is a queue with the Generic PDF
# driver on a socket:// device at a loopback port where a small listener
# keeps each connection's bytes (one job: a PDF in a few PJL lines) as
# PRINTER-N.job. Needs root (the scheduler runs its filters as lp) and the
# cups, cups-client, cups-filters and cups-ipp-utils packages; cupsMissing
# says what is lacking, if anything.

cupsMissing() {
    [ "$(id -u)" -eq 0 ] || { echo "a private print server needs root"; return 0; }
    for tool in /usr/sbin/cupsd lpadmin lpstat cupsenable cupsdisable ipptool /usr/bin/python3; do
        command -v "$tool" >/dev/null 2>&1 ||
            { echo "$tool is not installed (cups, cups-client, cups-ipp-utils, python3)"; return 0; }
    done
    [ -f /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd ] ||
        { echo "the Generic PDF driver is not installed (cups-filters)"; return 0; }
    return 1
}

# cupsStart FOLDER: starts the scheduler in FOLDER (made readable by the
# filters' user) and waits until it answers.
cupsStart() {
    CUPS_FOLDER=$1
    mkdir -p "$CUPS_FOLDER/spool/tmp" "$CUPS_FOLDER/cache" "$CUPS_FOLDER/state" "$CUPS_FOLDER/log" \
        "$CUPS_FOLDER/ppd" "$CUPS_FOLDER/jobs"
    chmod 755 "$CUPS_FOLDER"
    cat > "$CUPS_FOLDER/cupsd.conf" <<CONF
Listen $CUPS_FOLDER/cups.sock
WebInterface No
Browsing No
LogLevel info
MaxLogSize 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat > "$CUPS_FOLDER/cups-files.conf" <<CONF
ServerRoot $CUPS_FOLDER
RequestRoot $CUPS_FOLDER/spool
TempDir $CUPS_FOLDER/spool/tmp
CacheDir $CUPS_FOLDER/cache
StateDir $CUPS_FOLDER/state
ErrorLog $CUPS_FOLDER/log/error_log
AccessLog $CUPS_FOLDER/log/access_log
PageLog $CUPS_FOLDER/log/page_log
Sandboxing Relaxed
FileDevice Yes
Printcap $CUPS_FOLDER/printcap
CONF
    /usr/sbin/cupsd -f -c "$CUPS_FOLDER/cupsd.conf" -s "$CUPS_FOLDER/cups-files.conf" \
        > "$CUPS_FOLDER/log/cupsd.out" 2>&1 &
    CUPS_PID=$!
    CUPS_SERVER=$CUPS_FOLDER/cups.sock
    export CUPS_SERVER
    # Nothing of the user's own printer choices reaches the clients.
    unset LPDEST PRINTER
    HOME=$CUPS_FOLDER
    export HOME
    tries=200
    until [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ] || ! kill -0 "$CUPS_PID" 2>/dev/null; then
            echo "the private print server did not start:" >&2
            cat "$CUPS_FOLDER/log/cupsd.out" "$CUPS_FOLDER/log/error_log" >&2 2>/dev/null
            return 1
        fi
        sleep 0.05
    done
}

# cupsAddVirtualPrinter NAME: a PDF queue whose jobs land in
# FOLDER/jobs/NAME-N.job; its listener's process number is kept.
cupsAddVirtualPrinter() {
    portFile=$CUPS_FOLDER/jobs/$1.port
    /usr/bin/python3 "$(cupsHelperFolder)/job_listener.py" "$CUPS_FOLDER/jobs/$1" "$portFile" &
    echo $! > "$CUPS_FOLDER/jobs/$1.listener"
    tries=100
    until [ -s "$portFile" ]; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { echo "the job listener did not start" >&2; return 1; }
        sleep 0.05
    done
    lpadmin -p "$1" -E -v "socket://127.0.0.1:$(cat "$portFile")/?snmp=false" \
        -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>&1 | grep -v "deprecated" >&2; lpstat -p "$1" >/dev/null 2>&1
}

# The folder of this file (set by the scenario before sourcing, or guessed).
cupsHelperFolder() {
    echo "${CUPS_HELPERS:-$(dirname "$0")/../cups}"
}

# cupsJobFiles NAME: the files of the jobs printer NAME received, oldest first.
cupsJobFiles() {
    ls "$CUPS_FOLDER/jobs/$1"-*.job 2>/dev/null | sort -t- -k2 -n
}

# cupsJobPasses NAME ID TEST: job ID of printer NAME passes the ipptool
# test file TEST (which reads the job's number as $job_id), asked of the
# private server through its socket; ipptool's report goes to standard error.
cupsJobPasses() {
    socket=$(printf '%s' "$CUPS_SERVER" | sed 's|/|%2F|g')
    ipptool -t -d "job_id=$2" "ipp://$socket/printers/$1" "$3" >&2
}

# cupsWaitForJobs NAME COUNT: waits until COUNT jobs of NAME are completed
# and their bytes are all kept.
cupsWaitForJobs() {
    tries=400
    until [ "$(lpstat -W completed -o "$1" 2>/dev/null | wc -l)" -ge "$2" ] &&
        [ "$(ls "$CUPS_FOLDER/jobs/$1"-*.job 2>/dev/null | wc -l)" -ge "$2" ]; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "the jobs of $1 did not complete:" >&2
            lpstat -W all -o "$1" >&2
            grep "\[Job" "$CUPS_FOLDER/log/error_log" | grep -v "envp\|argv" | tail -n 25 >&2
            return 1
        fi
        sleep 0.05
    done
}

# cupsStop: stops the scheduler and the listeners.
cupsStop() {
    for listener in "$CUPS_FOLDER"/jobs/*.listener; do
        [ -f "$listener" ] && kill "$(cat "$listener")" 2>/dev/null
    done
    if [ -n "${CUPS_PID:-}" ]; then
        kill "$CUPS_PID" 2>/dev/null
        wait "$CUPS_PID" 2>/dev/null
        CUPS_PID=
    fi
    return 0
}
