#!/usr/bin/python3
# A stand-in for the X server, for the test of the display start: given in place of Xvfb (with
# the same -displayfd argument), it listens on a display's socket, writes that display's number
# as Xvfb does once it accepts connections, then accepts every connection and never answers
# one, as a server that took a client's connection and never served it.
# The display number is a high one that no real server takes (Xvfb counts up from 0); its
# socket has only an abstract name, so nothing is left in /tmp/.X11-unix.
# SERVEUR_MUET_JOURNAL, when set, is a file where it notes its process id and display number
# and each connection it takes.
import os
import socket
import sys

arguments = sys.argv[1:]
descripteur = int(arguments[arguments.index("-displayfd") + 1])
journal = os.environ.get("SERVEUR_MUET_JOURNAL")


def noter(texte):
    if journal:
        with open(journal, "a") as f:
            f.write(texte + "\n")


ecoute = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
numero = 61000 + os.getpid() % 3000
while True:
    try:
        ecoute.bind("\0/tmp/.X11-unix/X%d" % numero)
        break
    except OSError:
        numero += 1
ecoute.listen(16)
noter("pid %d display %d" % (os.getpid(), numero))
print("stand-in X server: display :%d takes connections and never answers" % numero,
      file=sys.stderr, flush=True)
os.write(descripteur, b"%d\n" % numero)
os.close(descripteur)

clients = []
while True:
    client, _ = ecoute.accept()
    clients.append(client)
    noter("connection")
