#!/usr/bin/python3
"""A real SMTP server for the mail tests, on 127.0.0.1 only (aiosmtpd).

Prints the port it listens on (one line), writes every message it accepts as
<dossier>/<n>.eml (the bytes received), every AUTH attempt as a line of
<dossier>/auth.log, and stops by itself: as soon as the process that started it
(the test, --parent) is gone, however it ended, and at the latest after --duree
seconds, which the test harness sets from the longest run CTest allows a suite
(tests/support/DureeSuite.h, ServeurSMTP.cpp).

Modes: plain, starttls (offered), starttls-requis, tls (implicit TLS),
421 (answers 421 to the greeting and closes), muet (accepts the connection and
never answers), coupure-data (closes the connection once DATA has begun).
"""
import argparse
import asyncio
import os
import socket
import ssl
import sys
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Gestionnaire:
    def __init__(self, dossier, refuser, lent):
        self.dossier = dossier
        self.refuser = set(refuser)
        self.lent = lent
        self.n = 0
        self.verrou = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuser:
            return "550 5.1.1 <%s>: destinataire inconnu" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.lent:
            # A slow server marks the message it is receiving, so that a test can act while
            # a message is in flight ("data-en-cours" in the folder of the messages).
            with open(os.path.join(self.dossier, "data-en-cours"), "w"):
                pass
            await asyncio.sleep(self.lent)
        with self.verrou:
            self.n += 1
            n = self.n
        chemin = os.path.join(self.dossier, "%d.eml" % n)
        with open(chemin + ".tmp", "wb") as f:
            f.write(envelope.original_content)
        os.replace(chemin + ".tmp", chemin)
        return "250 2.0.0 Message accepte"


class SMTPCoupure(SMTP):
    async def smtp_DATA(self, arg):
        await self.push("354 End data with <CR><LF>.<CR><LF>")
        self.transport.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--mode", default="plain")
    p.add_argument("--dossier", required=True)
    p.add_argument("--cert")
    p.add_argument("--cle")
    p.add_argument("--auth", help="user:password required (AUTH PLAIN/LOGIN)")
    p.add_argument("--auth-sans-tls", action="store_true", help="offer AUTH on a plain connection")
    p.add_argument("--refuser", action="append", default=[])
    p.add_argument("--lent", type=float, default=0)
    p.add_argument("--duree", type=float, required=True, help="seconds after which the server stops")
    p.add_argument("--parent", type=int, required=True, help="process id of the test that starts the server")
    a = p.parse_args()

    # When the test is gone (ended, crashed or killed before it could stop the server), the
    # server is adopted by another process and stops.
    fin = time.monotonic() + a.duree

    def vivre():
        """True while the server has a reason to run."""
        return time.monotonic() < fin and os.getppid() == a.parent

    port = port_libre()
    journal_auth = os.path.join(a.dossier, "auth.log")

    if a.mode in ("421", "muet"):
        async def client(reader, writer):
            if a.mode == "421":
                writer.write(b"421 4.3.2 Service indisponible, reessayez plus tard\r\n")
                await writer.drain()
            else:
                while vivre():
                    await asyncio.sleep(0.2)
            writer.close()

        async def serveur():
            srv = await asyncio.start_server(client, "127.0.0.1", port)
            print(port, flush=True)
            async with srv:
                while vivre():
                    await asyncio.sleep(0.2)

        asyncio.run(serveur())
        return

    contexte = None
    if a.cert:
        contexte = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexte.load_cert_chain(a.cert, a.cle)

    def authentifier(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        login = auth_data.login.decode("utf-8", "replace")
        mdp = auth_data.password.decode("utf-8", "replace")
        with open(journal_auth, "a", encoding="utf-8") as f:
            f.write("%s %s %s\n" % (mechanism, login, mdp))
        attendu_user, attendu_mdp = a.auth.split(":", 1)
        if login == attendu_user and mdp == attendu_mdp:
            return AuthResult(success=True)
        # handled=False: aiosmtpd answers "535 5.7.8 Authentication credentials invalid".
        return AuthResult(success=False, handled=False)

    options = {}
    if a.mode in ("starttls", "starttls-requis"):
        options["tls_context"] = contexte
        options["require_starttls"] = a.mode == "starttls-requis"
    if a.auth:
        options["authenticator"] = authentifier
        options["auth_required"] = True
        # With implicit TLS the whole connection is encrypted: AUTH may be offered at once.
        options["auth_require_tls"] = not (a.auth_sans_tls or a.mode == "tls")

    gestionnaire = Gestionnaire(a.dossier, a.refuser, a.lent)

    class Controleur(Controller):
        def factory(self):
            classe = SMTPCoupure if a.mode == "coupure-data" else SMTP
            return classe(self.handler, **self.SMTP_kwargs)

    ctrl = Controleur(gestionnaire, hostname="127.0.0.1", port=port,
                      ssl_context=contexte if a.mode == "tls" else None,
                      server_hostname="localhost", **options)
    ctrl.start()
    print(port, flush=True)
    try:
        while vivre():
            time.sleep(0.2)
    finally:
        ctrl.stop()


if __name__ == "__main__":
    sys.exit(main())
