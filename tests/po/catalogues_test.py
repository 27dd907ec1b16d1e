"""The catalogues are complete: each of the program's ten languages has its
LANG.po, which msgfmt --check accepts, which translates every message the
sources mark (extracted afresh with xgettext, none missing, none left
untranslated or fuzzy), and whose translations keep each message's
placeholders ({1}, {2} ...) and its line breaks.

Usage: catalogues_test.py PO_FOLDER -- XGETTEXT_OPTIONS... -- SOURCES...
"""

import os
import re
import subprocess
import sys
import tempfile

LANGUAGES = ["de", "fr", "es", "it", "nl", "pt", "nb", "sv", "fi", "pl"]
PLACEHOLDER = re.compile(r"\{\d\}")


def unquoted(text):
    out, k = [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while k < len(text):
        if text[k] == "\\" and k + 1 < len(text):
            out.append(escapes.get(text[k + 1], text[k + 1]))
            k += 2
        else:
            out.append(text[k])
            k += 1
    return "".join(out)


def entries(path):
    """(msgid, msgid_plural or None, [msgstr ...], fuzzy) of a .po file."""
    found, current, field, fuzzy = [], None, None, False
    with open(path, encoding="utf-8") as po:
        for line in po:
            line = line.rstrip("\n")
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            elif line.startswith("msgid "):
                current = {"msgid": "", "plural": None, "msgstr": [], "fuzzy": fuzzy}
                fuzzy = False
                found.append(current)
                field = "msgid"
                current[field] = unquoted(line[7:-1])
            elif line.startswith("msgid_plural "):
                field = "plural"
                current[field] = unquoted(line[14:-1])
            elif line.startswith("msgstr"):
                current["msgstr"].append(unquoted(line[line.index('"') + 1:-1]))
                field = "msgstr"
            elif line.startswith('"') and current is not None:
                if field == "msgstr":
                    current["msgstr"][-1] += unquoted(line[1:-1])
                else:
                    current[field] += unquoted(line[1:-1])
    return [e for e in found if e["msgid"]]


def main():
    folder = sys.argv[1]
    rest = sys.argv[3:]
    cut = rest.index("--")
    options, sources = rest[:cut], rest[cut + 1:]
    problems = []
    with tempfile.TemporaryDirectory() as work:
        pot = os.path.join(work, "quillmoor.pot")
        subprocess.run(["xgettext", *options, "-o", pot, *sources], check=True)
        wanted = entries(pot)
        if len(wanted) < 50:
            problems.append("xgettext found only %d messages in the sources" % len(wanted))
        for language in LANGUAGES:
            po = os.path.join(folder, language + ".po")
            if not os.path.exists(po):
                problems.append("%s: no catalogue" % po)
                continue
            checked = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po], capture_output=True, text=True)
            if checked.returncode != 0:
                problems.append("%s: msgfmt --check refuses it: %s" % (po, checked.stderr.strip()))
            have = {e["msgid"]: e for e in entries(po)}
            for message in wanted:
                entry = have.get(message["msgid"])
                if entry is None:
                    problems.append("%s: no translation of %r" % (language, message["msgid"]))
                    continue
                if entry["fuzzy"] or not all(entry["msgstr"]):
                    problems.append("%s: %r is untranslated or fuzzy" % (language, message["msgid"]))
                    continue
                for translation in entry["msgstr"]:
                    if sorted(set(PLACEHOLDER.findall(translation))) != sorted(set(PLACEHOLDER.findall(message["msgid"]))):
                        problems.append("%s: %r loses or adds a placeholder: %r" % (language, message["msgid"], translation))
                    if translation.count("\n") != message["msgid"].count("\n"):
                        problems.append("%s: %r changes its lines: %r" % (language, message["msgid"], translation))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
