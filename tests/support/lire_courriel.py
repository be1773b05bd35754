#!/usr/bin/python3
"""Reads one .eml file with Python's own e-mail parser (an oracle independent of the
program's writer) and prints its parts as JSON: headers, decoded subject, text body,
attachments (file name, content type, bytes in base64)."""
import base64
import email
import email.policy
import json
import sys

with open(sys.argv[1], "rb") as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
sortie = {
    "from": str(m["From"] or ""),
    "to": str(m["To"] or ""),
    "subject": str(m["Subject"] or ""),
    "date": str(m["Date"] or ""),
    "message_id": str(m["Message-ID"] or ""),
    "mime_version": str(m["MIME-Version"] or ""),
    "headers": [k for k in m.keys()],
    "body": "",
    "body_raw": "",
    "attachments": [],
}
for part in m.walk():
    if part.is_multipart():
        continue
    if part.get_content_disposition() == "attachment":
        sortie["attachments"].append({
            "filename": part.get_filename() or "",
            "type": part.get_content_type(),
            "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
        })
    elif part.get_content_type() == "text/plain":
        octets = part.get_payload(decode=True)
        sortie["body_raw"] = base64.b64encode(octets).decode("ascii")
        sortie["body"] = octets.decode(part.get_content_charset() or "utf-8")
print(json.dumps(sortie))
