#!/usr/bin/env python3
"""Builds resources/program/phrasesHP_complements.clp: the precautionary statements that
CLP Annex IV introduced in place of deleted ones and that the class table applies, as items
appended to list 4 of the statement lists (the items of the statement file keep their
numbers, so label files that ticked them open unchanged):
  Specifique4-75  P308+P311            (replaces P307+P311 and P309+P311, Reg. (EU) 487/2013)
  Specifique4-76  P370+P372+P380+P373  (replaces P370+P380 with P372 and P373, Reg. (EU) 2016/918)
  Specifique4-77  P302+P335+P334       (replaces P335+P334, Reg. (EU) 2016/918)
Texts: the official EUR-Lex wording, consolidated version 2025-09-01, from the hpstatements
extracts (GitHub mhchem/hpstatements, CC BY 4.0, (c) European Union) that also gave the
statement file. Same layout as phrasesHP_multilingue.clp: one section per item with "Code"
and one key per language; Windows-1252, CR LF; byte for byte reproducible.
Run: python3 scripts/make_complements.py <folder holding hpstatements-<lang>.json>"""
import json, os, sys

VERSION = "2025-09-01"
LANGS = [("FR", "fr"), ("ES", "es"), ("DE", "de"), ("EN", "en"), ("IT", "it"), ("NL", "nl"), ("PT", "pt")]
ITEMS = [("Specifique4-75", "P308+P311"), ("Specifique4-76", "P370+P372+P380+P373"), ("Specifique4-77", "P302+P335+P334")]

source = sys.argv[1]
texts = {}
for key, lang in LANGS:
    with open(os.path.join(source, f"hpstatements-{lang}.json"), encoding="utf-8") as f:
        st = json.load(f)["statements"]
    for _, code in ITEMS:
        # The Official Journal's typing error in Spanish (U+013A for "Í"), corrected as in the
        # statement file.
        texts[(code, key)] = " ".join(st[f"{VERSION}/{lang}/{code}"].split()).replace("\u013a", "\u00cd")

lines = []
for section, code in ITEMS:
    if lines:
        lines.append("")
    lines.append(f"[{section}]")
    lines.append(f"Code={code}")
    for key, _ in LANGS:
        lines.append(f"{key}={texts[(code, key)]}")
data = ("\r\n".join(lines) + "\r\n").encode("cp1252")
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "program", "phrasesHP_complements.clp")
with open(out, "wb") as f:
    f.write(data)
print(f"wrote {len(ITEMS)} statements x {len(LANGS)} languages, {len(data)} bytes")
