"""A virtual printer's device: keeps what each connection sends as one job.

Usage: job_listener.py PREFIX PORT_FILE. Listens on a free loopback port,
writes the port number to PORT_FILE, and saves connection N's bytes as
PREFIX-N.job (written under a temporary name and renamed once the sender
closed the connection, so a job file is always whole).
"""
import os
import socket
import sys


def main():
    prefix, port_file = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    with open(port_file + ".part", "w") as out:
        out.write(str(server.getsockname()[1]))
    os.rename(port_file + ".part", port_file)
    number = 0
    while True:
        connection, _ = server.accept()
        number += 1
        part = "%s-%d.part" % (prefix, number)
        with connection, open(part, "wb") as out:
            while True:
                data = connection.recv(65536)
                if not data:
                    break
                out.write(data)
        os.rename(part, "%s-%d.job" % (prefix, number))


if __name__ == "__main__":
    main()
