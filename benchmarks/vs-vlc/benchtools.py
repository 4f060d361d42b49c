# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Drovana developers
"""What the benchmarks against VLC's own player share: the packages and the
unprivileged user they run as, the Xvfb server, and running players to their
end while their CPU and memory are measured."""

import os
import pathlib
import pwd
import signal
import subprocess
import sys
import threading
import time

TOP = pathlib.Path(__file__).resolve().parents[2]
USER = "drovanabench"


def sh(*args, **kw):
    return subprocess.run(args, check=True, **kw)


def ensure_packages():
    missing = [p for p in ("vlc", "vlc-plugin-qt", "xvfb", "ffmpeg", "xdotool")
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                 text=True).stdout != "install ok installed"]
    if missing:
        sh("apt-get", "-o", "DPkg::Lock::Timeout=600", "install", "-y", "-q", "--no-install-recommends", *missing)


def ensure_user():
    try:
        return pwd.getpwnam(USER)
    except KeyError:
        sh("useradd", "--create-home", "--shell", "/bin/sh", USER)
        return pwd.getpwnam(USER)


def give_to(user, root):
    """root and everything under it to the user the players run as."""
    for p in [root, *root.rglob("*")]:
        os.chown(p, user.pw_uid, user.pw_gid)


def start_xvfb():
    """An Xvfb server on a display no other server uses (other benchmarks and
    test runs on the machine start theirs); returns (process, ":N")."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-ac",
                             "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    # Xvfb writes its display's number once it takes connections.
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return xvfb, f":{number}"


def user_environment(user, display, work):
    """The environment both players get, and the command prefix that runs a
    command as the user with exactly that environment."""
    env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "HOME": user.pw_dir, "USER": USER, "DISPLAY": display,
           "XDG_RUNTIME_DIR": str(work / "xdg"), "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8"}
    (work / "xdg").mkdir(mode=0o700, exist_ok=True)
    os.chown(work / "xdg", user.pw_uid, user.pw_gid)
    as_user = ["runuser", "-u", USER, "--", "env"] + [f"{k}={v}" for k, v in env.items()]
    return env, as_user


def tree(pid):
    """pid and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run_together(commands, window_name, env, cwd, timeout, logs):
    """Starts the commands at once and runs them all to their end; returns
    (cpu s, peak PSS MiB, start-up s, wall s, exit codes). CPU is summed over
    every command's process tree, and the peak is that of the PSS summed over
    all the trees at the same moment: two players that each peak at another
    time do not add up to more than the machine ever held. Start-up is the
    time to the first visible window named window_name (None: not looked for).

    Each player is reaped by wait4 alone (never by Popen.poll, which would
    take its status and usage first), so its CPU is the whole tree's."""
    start = time.monotonic()
    procs = []
    for command, log in zip(commands, logs):
        with open(log, "wb") as out:
            procs.append(subprocess.Popen(command, env=env, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                          start_new_session=True))
    peak = 0
    shown = None
    done = threading.Event()

    def sample():
        nonlocal peak
        while not done.is_set():
            peak = max(peak, sum(pss_kib(p) for proc in procs for p in tree(proc.pid)))
            done.wait(0.1)

    sampler = threading.Thread(target=sample)
    sampler.start()
    ended = [None] * len(procs)

    def reap(k, flags):
        if ended[k] is None:
            pid, status, usage = os.wait4(procs[k].pid, flags)
            if pid:
                ended[k] = (status, usage)
        return ended[k] is not None

    def any_ended():
        return any([reap(k, os.WNOHANG) for k in range(len(procs))])

    while window_name and shown is None and not any_ended() and time.monotonic() - start < timeout:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                               env=env, capture_output=True, text=True).stdout.strip()
        if found:
            shown = time.monotonic() - start
        else:
            time.sleep(0.01)
    # wait4 reports the CPU of the player and of every process it waited for
    # (the web engine's helpers, VLC's own children).
    deadline = start + timeout
    for k, proc in enumerate(procs):
        while not reap(k, os.WNOHANG):
            if time.monotonic() > deadline:
                os.killpg(proc.pid, signal.SIGKILL)
                reap(k, 0)
                print(f"  timed out after {timeout} s: {commands[k][-1]}", file=sys.stderr)
                break
            time.sleep(0.05)
        proc.returncode = os.waitstatus_to_exitcode(ended[k][0])
    wall = time.monotonic() - start
    done.set()
    sampler.join()
    cpu = sum(usage.ru_utime + usage.ru_stime for _, usage in ended)
    return cpu, peak / 1024.0, shown, wall, [os.waitstatus_to_exitcode(status) for status, _ in ended]


def run(command, window_name, env, cwd, timeout, log):
    """Runs one player to its end; returns (cpu s, peak PSS MiB, start-up s, wall s, exit code)."""
    cpu, peak, shown, wall, codes = run_together([command], window_name, env, cwd, timeout, [log])
    return cpu, peak, shown, wall, codes[0]
