# The reader's clock and language from the command line: every text a person
# reads takes the 24-hour or the 12-hour clock as --clock, the settings
# file's clock or LC_TIME's locale (or, with none, the language's) choose,
# while the data formats keep ISO 8601; German and Norwegian runs of `best`,
# `now` (at a faked moment), a calendar and the page (by Accept-Language) are
# in their language, by --lang, the settings file's language or LANG.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"
library=$(faketimeLibrary)
[ -n "$library" ] || skip "libfaketime is not installed"

"$python" - "$E2E_PROGRAM" "$E2E_DIR" "$E2E_WORK" "$library" <<'PY' || fail "the clock or the language is not as chosen"
import http.client, os, re, subprocess, sys, time
program, data, work, faketime = sys.argv[1:5]
plain = {k: v for k, v in os.environ.items()
         if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "QUILLMOOR_CONFIG")}
plain.update(LANG="C.UTF-8", XDG_CONFIG_HOME=os.path.join(work, "no-config"))

def settings(name, text):
    path = os.path.join(work, name)
    open(path, "w").write(text)
    return path

def run(args, env=None, moment=None):
    environment = dict(plain, **(env or {}))
    if moment:
        environment.update(TZ="UTC", LD_PRELOAD=faketime, FAKETIME="@" + moment, ASAN_OPTIONS="verify_asan_link_order=0")
    done = subprocess.run([program, *args], cwd=data, env=environment, capture_output=True)
    assert done.returncode == 0, (args, env, done.stderr.decode())
    return done.stdout.decode("utf-8")

duluth = ["--lat", "46.78N", "--lon", "92.1W", "--timezone", "America/Chicago", "--name", "Duluth"]
june = ["--start", "2027-06-01", "--months", "1"]

# Each output's times on either clock.
twelve = r"\b\d{1,2}:\d\d [ap]\.m\."
twentyFour = r"\b(?:0\d|1[3-9]|2[0-3]):\d\d\b"
def ics_texts(text):
    return "\n".join(l for l in text.replace("\r\n ", "").splitlines() if l.startswith(("SUMMARY", "DESCRIPTION")))
def hour_labels(svg):
    # the labels of the hours above the rows, in the SVG's words
    return re.findall(r">(12a|3a|6a|9a|12p|3p|6p|9p|00|03|06|09|12|15|18|21|24)<", svg)
outputs = {
    "best": (lambda env, extra: run(["best", "--state", "MN", *june, "--top", "3", *extra], env), None),
    "now": (lambda env, extra: run(["now", "--state", "MN", *extra], env, "2027-06-17 20:42:00"), None),
    "calendar": (lambda env, extra: ics_texts(run(["table", *duluth, *june, "--format", "ics", *extra], env)), None),
    "own place's table": (lambda env, extra: run(["table", *duluth, "--start", "2027-06-14", "--days", "7", *extra], env),
                          (r"\b\d{1,2}:\d\d[ap]", r"\b(?:0\d|1[3-9]|2[0-3]):\d\d ")),
}
clock24 = settings("clock24.toml", "clock = 24\n")
clock12 = settings("clock12.toml", "clock = 12\n")
choices = [  # (how, environment, extra arguments, 24-hour clock)
    ("no choice in the C locale", {}, [], False),
    ("--clock 24", {}, ["--clock", "24"], True),
    ("--clock=24", {}, ["--clock=24"], True),
    ("clock = 24 in the settings file", {"QUILLMOOR_CONFIG": clock24}, [], True),
    ("LC_TIME of Germany", {"LC_TIME": "de_DE.UTF-8"}, [], True),
    ("LANG of Norway", {"LANG": "nb_NO.UTF-8"}, [], True),
    ("LC_TIME of the United States", {"LC_TIME": "en_US.UTF-8"}, [], False),
    ("--clock 12 over LC_TIME of Germany", {"LC_TIME": "de_DE.UTF-8"}, ["--clock", "12"], False),
    ("--clock 24 over the settings file's 12", {"QUILLMOOR_CONFIG": clock12}, ["--clock", "24"], True),
    ("the settings file's 12 over LC_TIME of Germany", {"QUILLMOOR_CONFIG": clock12, "LC_TIME": "de_DE.UTF-8"}, [], False),
]
for how, env, extra, on24 in choices:
    for name, (make, patterns) in outputs.items():
        text = make(env, extra)
        a, b = patterns or (twelve, twentyFour)
        wanted, unwanted = (b, a) if on24 else (a, b)
        assert re.search(wanted, text), (how, name, text[:600])
        assert not re.search(unwanted, text), (how, name, re.search(unwanted, text).group(0), text[:600])
    chart = run(["table", *duluth, "--start", "2027-06-01", "--months", "1", "--format", "svg", "-o", "-", *extra], env)
    labels = ",".join(hour_labels(chart))
    wanted, unwanted = ["00,03,06,09,12,15,18,21,24", "12a,3a,6a,9a,12p,3p,6p,9p,12a"][::1 if on24 else -1]
    assert wanted in labels and unwanted not in labels, (how, labels)
    # The data formats keep ISO 8601 whatever the clock.
    csv = run(["table", *duluth, "--start", "2027-06-14", "--days", "1", "--format", "csv", *extra], env)
    assert "2027-06-14T05:" in csv and "a.m." not in csv, (how, csv)

# German by --lang, by the settings file and by LANG; Norwegian by --lang.
german = settings("german.toml", 'language = "de"\n')
for how, env, extra in [("--lang de", {}, ["--lang", "de"]), ("language = \"de\"", {"QUILLMOOR_CONFIG": german}, []),
                        ("LANG=de_DE.UTF-8", {"LANG": "de_DE.UTF-8"}, [])]:
    best = run(["best", "--state", "MN", *june, "--top", "2", *extra], env).splitlines()
    assert best[0] == "Minnesota: 2 beste Tage von Di. 2027-06-01 bis Mi. 2027-06-30", (how, best[0])
    assert re.fullmatch(r"Fr\. 2027-06-04 ★★★★ Nebenbeißzeit 04:13-05:13 \(Sonnenaufgang 05:31\)", best[1]), (how, best[1])
    now = run(["now", "--state", "MN", *extra], env, "2027-06-17 20:42:00").splitlines()
    assert now[0] == "Minnesota, Do. 2027-06-17 15:42", (how, now[0])
    assert re.match(r"(Jetzt|Nächste): (Haupt|Neben)beißzeit \d\d:\d\d-\d\d:\d\d, (endet|beginnt) in ", now[1]), (how, now)
    assert re.fullmatch(r"Heute [★☆]{4} \(\d von 4\): Sonnenaufgang 05:\d\d, Sonnenuntergang 20:\d\d", now[-2]), (how, now)
    assert now[-1] == "Mond: zunehmender Mond, 98% beleuchtet; Vollmond Fr. 2027-06-18 19:44", (how, now[-1])
    calendar = run(["table", "--state", "WI", *june, "--format", "ics", *extra], env).replace("\r\n ", "")
    assert "X-WR-CALNAME:Beißzeiten - Wisconsin" in calendar, how
    assert re.search(r"SUMMARY:Hauptbeißzeit ★", calendar) and "Major period" not in calendar, how
    assert re.search(r"SUMMARY:(Vollmond|Neumond|Erstes Viertel|Letztes Viertel) \d\d:\d\d", calendar), how
    assert re.search(r"DESCRIPTION:Tagesbewertung [★☆]{4} \(\d von 4\)\\nMond: ", calendar), how
    assert "Sonnenaufgang 0" in calendar and "Sunrise" not in calendar, how

norwegian = run(["best", "--state", "MN", *june, "--top", "2", "--lang", "nb"]).splitlines()
assert norwegian[0] == "Minnesota: 2 beste dager fra tir. 2027-06-01 til ons. 2027-06-30", norwegian[0]
assert re.fullmatch(r"fre\. 2027-06-04 ★★★★ liten beitetid 04:13-05:13 \(soloppgang 05:31\)", norwegian[1]), norwegian[1]
now = run(["now", "--state", "MN", "--lang", "nb"], None, "2027-06-17 20:42:00").splitlines()
assert now[0] == "Minnesota, tor. 2027-06-17 15:42", now[0]
assert re.fullmatch(r"I dag [★☆]{4} \(\d av 4\): soloppgang 05:\d\d, solnedgang 20:\d\d", now[-2]), now
assert now[-1] == "Måne: voksende måne, 98% opplyst; fullmåne fre. 2027-06-18 19:44", now[-1]
calendar = run(["table", "--state", "WI", *june, "--format", "ics", "--lang", "nb"]).replace("\r\n ", "")
assert "X-WR-CALNAME:Beitetider - Wisconsin" in calendar and "SUMMARY:Stor beitetid" in calendar
assert re.search(r"DESCRIPTION:Dagens karakter [★☆]{4} \(\d av 4\)\\nMåne: ", calendar)
help = run(["best", "--help", "--lang", "nb"])
assert "de N beste dagene (standard 10)" in help and "Alternativer" in help, help
# The command line's refusals and notes in the reader's language, with the
# same exit statuses as in English.
def refused(args):
    done = subprocess.run([program, *args], cwd=data, env=plain, capture_output=True)
    return done.returncode, done.stderr.decode("utf-8")
position = ["table", "--lat", "46.78N", "--lon", "92.1W"]
messages = [  # (language, arguments, exit status, a line of what the program says, or its pattern)
    ("de", ["table", "--place", "Minneapolsi"], 64, 'quillmoor: --place Minneapolsi: kein Ort "Minneapolsi" im '
     "Ortsverzeichnis (Orte ab 15.000 Einwohnern; ein kleinerer Ort über seine Breite und Länge); "
     'meinten Sie "Minneapolis, Minnesota"?'),
    ("nb", ["table", "--place", "Minneapolsi"], 64, 'quillmoor: --place Minneapolsi: ikke noe sted "Minneapolsi" i '
     "stedsregisteret (steder med 15 000 innbyggere og flere; et mindre sted med bredde- og lengdegrad); "
     'mente du "Minneapolis, Minnesota"?'),
    ("de", ["table", "--place", "Springfield"], 64, 'quillmoor: --place Springfield: "Springfield" nennt 8 Orte; '
     'fügen Sie ein Land oder einen Bundesstaat an, etwa "Springfield, Missouri"'),
    ("nb", ["table", "--place", "Santa"], 64, re.compile(r"  og \d+ til")),
    ("de", [*position, "--days", "0"], 64, "quillmoor: --days 0: 1 bis 36525 Tage (100 Jahre) angeben"),
    ("nb", [*position, "--start", "2027-06-01", "--end", "2027-05-01"], 64,
     "quillmoor: --end 2027-05-01 ligger før --start 2027-06-01"),
    ("de", ["table", "--lat", "10N", "--lon", "40W"], 64, "quillmoor: --lat 10N --lon 40W: kein Ort des "
     "Ortsverzeichnisses im Umkreis von 150 km, dessen Uhr übernommen werden könnte; geben Sie --timezone oder "
     "--utc-offset an"),
    ("nb", [*position, "--days", "1"], 0, "quillmoor: klokken til America/Chicago, fra Duluth 1 km unna; "
     "--timezone for å velge en annen"),
    ("nb", ["table", "--lat", "46.78N"], 64, "quillmoor: et eget sted trenger både --lat og --lon, eller et sted med --place"),
    ("nb", [*position, "--timezone", "UTC", "--name", "\u200b"], 64,
     'quillmoor: --name \u200b: navnet "\u200b" har ikke noe synlig tegn'),
    ("de", ["table", "--lat", "44x", "--lon", "3E"], 64,
     'quillmoor: --lat 44x: Breite "44x" ist keine Gradzahl (etwa 44.98 oder "44.98N")'),
    ("nb", ["table", "--lat", "44N", "--lon", "3E", "--utc-offset", "20"], 64,
     "quillmoor: --utc-offset 20: UTC-forskyvningen 20 er utenfor -12 til +14 timer"),
    ("nb", ["table", "--state", "ZZ", "--days", "1"], 64, "quillmoor: --state ZZ: ingen slik delstat i STATES.DAT"),
    ("de", ["table", "--state", "MN", "--days", "1", "-o", work], 73,
     "quillmoor: " + work + " kann nicht angelegt werden: es ist ein Ordner"),
    # The option parser's own refusals, in the same forms.
    ("de", ["table", "--bogus"], 64, "quillmoor: Dieses Argument wurde nicht erwartet: --bogus; mit --help mehr erfahren"),
    ("en", ["table", "--bogus"], 64,
     "quillmoor: The following argument was not expected: --bogus; run with --help for more information"),
    ("nb", ["table", "--days", "1", "--days", "2"], 64,
     "quillmoor: --days: høyst 1 ventet, men fikk 2; kjør med --help for mer informasjon"),
    ("de", ["best", "--top", "0"], 64,
     "quillmoor: --top: Wert 0 liegt nicht zwischen 1 und 36525; mit --help mehr erfahren"),
    ("nb", ["table", "--format", "nope"], 64,
     "quillmoor: --format: nope er ikke i {text,escp,pdf,csv,json,ics,png,svg,chart-pdf}; kjør med --help for mer informasjon"),
    ("de", ["places"], 64, "quillmoor: QUERY ist nötig; mit --help mehr erfahren"),
    ("de", [*position, "--tips", "NOSUCH.TIP"], 66, "quillmoor: --tips NOSUCH.TIP: keine solche Tippdatei (die "
     "Tippdateien sind GENERIC.TIP, BASS.TIP, PIKE.TIP, WALLEYE.TIP, LGMOUTH.TIP, SMMOUTH.TIP, BASSHUNT.TIP, PIKEHUNT.TIP)"),
]
for language, args, status, line in messages:
    code, said = refused([*args, "--lang", language])
    assert code == status, (language, args, code, said)
    lines = said.splitlines()
    if isinstance(line, re.Pattern):
        assert any(line.fullmatch(said_line) for said_line in lines), (language, args, said)
    else:
        assert line is None or line in lines, (language, args, said)
# The option parser's headings and sentences of the help.
german_help = run(["table", "--help", "--lang", "de"]).splitlines()
for line in ["Optionen:", "[Optionsgruppe: EIGENER ORT]", "  [Höchstens 1 der folgenden Optionen ist erlaubt]"]:
    assert line in german_help, (line, german_help)
assert not [line for line in german_help if "Option Group" in line or line.strip() == "Options:"], german_help
for line in ["Beispiele:", "                                text: die gedruckten Tabellen als UTF-8-Textzeilen",
             "  quillmoor places Springfield                   die Orte dieses Namens, die größten zuerst",
             "                                                 ein Jahr Beißzeiten für ein Kalenderprogramm"]:
    assert line in german_help, (line, german_help)
assert "  quillmoor places \"Paris, TX\" --format json     ett sted som JSON" in \
    run(["places", "--help", "--lang", "nb"]).splitlines()
assert run(["places", "Springfield", "--limit", "1", "--lang", "de"]).splitlines()[0].split() == \
    ["NAME", "BUNDESSTAAT", "LAND", "POSITION", "ZEITZONE", "EINWOHNER"]
# The interactive program's words stay English, the data formats too.
assert '"phase": "full moon"' in run(["now", "--state", "MN", "--lang", "nb", "--format", "json"], None,
                                     "2027-06-17 20:42:00")

# The page in the language the browser asks for.
err = open(os.path.join(work, "serve.err"), "w+")
server = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:0", "--threads", "2"], cwd=data, env=plain,
                          stdout=subprocess.DEVNULL, stderr=err)
try:
    port, deadline = None, time.time() + 20
    while port is None:
        assert time.time() < deadline and server.poll() is None, "the server did not start"
        err.seek(0)
        found = re.search(r"serving on http://127\.0\.0\.1:(\d+)", err.read())
        port = int(found.group(1)) if found else time.sleep(0.05)
    def page(language):
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        connection.request("GET", "/?lat=46.78&lon=-92.1&month=2027-06", headers={"Accept-Language": language})
        answer = connection.getresponse()
        body = answer.read().decode("utf-8")
        assert answer.status == 200, (language, answer.status, body[:300])
        assert "Accept-Language" in answer.getheader("Vary", ""), answer.getheaders()
        return body
    for _ in range(2):  # the second time from the server's cache, each in its own language
        de = page("de-DE,de;q=0.9,en;q=0.5")
        assert '<html lang="de">' in de and "<h2>Beste Tage</h2>" in de and "Juni 2027" in de, de[:800]
        assert "<th>Sonnenaufgang</th>" in de and "Hauptbeißzeit" in de, de[:800]
        nb = page("nb-NO,nb;q=0.9")
        assert '<html lang="nb">' in nb and "<h2>Beste dager</h2>" in nb and "juni 2027" in nb, nb[:800]
        en = page("en-US,en;q=0.9")
        assert '<html lang="en">' in en and "<h2>Best days</h2>" in en and "June 2027" in en, en[:800]
        assert re.search(r"<td data-label=\"Sunrise\">5:\d\d a\.m\.</td>", en), en[-2000:]
finally:
    server.terminate()
    server.wait(timeout=20)
PY
