# A printout on a disk that fills, to a printer file and to a PDF: the file
# size limit (`ulimit -f`, then moved while the program runs) and, as root,
# a small file system of its own that fills and is then made larger. Each
# fault shows the out-of-paper screen (never the end of the program by
# SIGXFSZ); after any number of retries the printer file is the fault-free
# one byte for byte, and the PDF is the fault-free document (all but its
# creation date, byte for byte) - also when the disk fills while the
# document's end is written.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
command -v prlimit >/dev/null 2>&1 || skip "prlimit is not installed"
command -v pdfinfo >/dev/null 2>&1 || skip "pdfinfo (poppler-utils) is not installed"

outOfPaper='Printer is out of paper. Correct and press any key.'
disk=$E2E_WORK/disk
mkdir "$disk"
cleanUpDisk() {
    umount "$disk" 2>/dev/null || true
    e2eCleanUp
}
trap cleanUpDisk EXIT

# The weekly printer run to SETTING, started with the further startProgram
# arguments; leaves the program at the printer-ready question.
startRun() {
    setting=$1
    shift
    weeklyPrinterRunUpToReady --date '1993-07-04 12:00:00' --printer "$setting" "$@"
}

# The program's own file size limit, in bytes (the shell's ulimit counts
# blocks of 512 bytes).
setFileLimit() {
    prlimit --pid "$(programPid)" --fsize="$1:" || fail "the file size limit could not be set to $1"
}

# The PDF without the line of its creation date, which differs between runs.
withoutDate() {
    grep -av 'CreationDate' "$1"
}

# expectSamePrintout KIND FILE: FILE is the fault-free printout of KIND.
expectSamePrintout() {
    case $1 in
    prn) cmp "$E2E_WORK/fault-free.prn" "$2" || fail "$2 differs from the fault-free printout" ;;
    pdf)
        pdfinfo "$2" > /dev/null 2>&1 || fail "$2 is no valid PDF"
        withoutDate "$E2E_WORK/fault-free.pdf" > "$E2E_WORK/expected.pdf-bytes"
        withoutDate "$2" | cmp - "$E2E_WORK/expected.pdf-bytes" || fail "$2 differs from the fault-free PDF"
        ;;
    esac
}

# expectOutOfPaperAt FILE BYTES: the write stopped once FILE had BYTES, and
# the out-of-paper screen waits for its key.
expectOutOfPaperAt() {
    file=$1 bytes=$2
    waitUntil "$file to reach $bytes bytes" fileHasReached "$file" "$bytes"
    waitForScreen "$outOfPaper"
    waitUntilWaiting
}

# The fault-free printouts.
for kind in prn pdf; do
    case $kind in prn) setting=$E2E_WORK/fault-free.prn ;; pdf) setting=pdf:$E2E_WORK/fault-free.pdf ;; esac
    startRun "$setting"
    sendKeys y
    waitFor 'Press 1, 2, 3, 4 or 5'
    endProgram
done
prnSize=$(wc -c < "$E2E_WORK/fault-free.prn")
pdfSize=$(wc -c < "$E2E_WORK/fault-free.pdf")
[ "$prnSize" -eq 10704 ] || fail "the fault-free printout has $prnSize bytes, not 10704"

echo "-- a printer file over the size limit, cut twice in the middle of a line"
# 4 blocks: 2048 bytes; then four bytes into the second tip line.
secondTip=$(grep -abo ' Tip:' "$E2E_WORK/fault-free.prn" | sed -n 2p | cut -d: -f1)
startRun "$E2E_WORK/limited.prn" --file-limit 4
sendKeys y
expectOutOfPaperAt "$E2E_WORK/limited.prn" 2048
setFileLimit $((secondTip + 4))
sendKeys x
expectOutOfPaperAt "$E2E_WORK/limited.prn" $((secondTip + 4))
[ "$(tail -c 4 "$E2E_WORK/limited.prn")" = ' Tip' ] || fail "the file did not stop in the tip line"
setFileLimit unlimited
sendKeys x
waitForScreen 'Press 1, 2, 3, 4 or 5'
expectSamePrintout prn "$E2E_WORK/limited.prn"
endProgram

echo "-- a PDF over the size limit part-way, then at its end"
pdf=$E2E_WORK/limited.pdf
startRun "pdf:$pdf" --file-limit $((pdfSize / 3 / 512))
sendKeys y
expectOutOfPaperAt "$pdf" $((pdfSize / 3 / 512 * 512))
setFileLimit $((pdfSize * 2 / 3))
sendKeys x
expectOutOfPaperAt "$pdf" $((pdfSize * 2 / 3))
# Too little room for the end of the document only, twice.
setFileLimit $((pdfSize - 100))
sendKeys x
expectOutOfPaperAt "$pdf" $((pdfSize - 100))
sendKeys x
sleep 0.2
expectOutOfPaperAt "$pdf" $((pdfSize - 100))
setFileLimit unlimited
sendKeys x
waitForScreen 'Press 1, 2, 3, 4 or 5'
expectSamePrintout pdf "$pdf"
endProgram

# A real full disk: a file system of a few pages, made larger step by step
# while the out-of-paper screen waits.
if [ "$(id -u)" -ne 0 ]; then
    echo "NOTE: not root, so the cases on a full file system are left out (the size-limit cases stand for them)"
elif ! mount -t tmpfs -o size=4k quillmoor-e2e "$disk" 2>/dev/null; then
    echo "NOTE: no tmpfs could be mounted here, so the cases on a full file system are left out"
else
    umount "$disk"
    for kind in prn pdf; do
        echo "-- a $kind on a file system that fills, made larger page by page"
        case $kind in
        prn) setting=$disk/out.prn size=$prnSize ;;
        pdf) setting=pdf:$disk/out.pdf size=$pdfSize ;;
        esac
        mount -t tmpfs -o size=4k quillmoor-e2e "$disk" || fail "the file system could not be mounted"
        startRun "$setting"
        sendKeys y
        pages=1
        while [ $((pages * 4096)) -lt "$size" ]; do
            expectOutOfPaperAt "$disk/out.$kind" $((pages * 4096))
            pages=$((pages + 1))
            mount -o remount,size=$((pages * 4))k "$disk" || fail "the file system could not be made larger"
            sendKeys x
        done
        waitForScreen 'Press 1, 2, 3, 4 or 5'
        expectSamePrintout "$kind" "$disk/out.$kind"
        endProgram
        umount "$disk"
    done
fi
echo "full disks: every fault on its screen, every printout as if nothing had failed"
