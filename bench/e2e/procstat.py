"""CPU time and memory of a started program, read from /proc.

The program is started as the leader of a session of its own, so its helper
processes (whatever it forks) are the processes of that session. CPU time is
utime + stime of every live process of the session (all threads) plus the
times of the children each of them has already reaped (cutime + cstime):
the sum only grows, whether a helper is alive or gone."""

import math
import os
import threading
import time

_TICK = os.sysconf("SC_CLK_TCK")


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name, or None."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            text = f.read()
    except OSError:
        return None
    return text[text.rindex(b")") + 2:].split()


def session_members(session):
    members = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        fields = _stat_fields(name)
        # fields[3] is the session id (field 6 of /proc/PID/stat)
        if fields and int(fields[3]) == session:
            members.append(int(name))
    return members


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        fields = _stat_fields(pid)
        if fields:
            # utime, stime, cutime, cstime: fields 14-17 of /proc/PID/stat
            total += sum(int(v) for v in fields[11:15])
    return total / _TICK


def status_kib(pid, key):
    """A "kB" line of /proc/PID/status (VmHWM, VmRSS), or None."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


class CpuSampler(threading.Thread):
    """Samples the session's CPU time every 0.1 s from a start time on. The
    session's processes are looked up once a second (a look at all of /proc
    costs more than the samples): a helper's time counts from when it is found,
    with all it used before."""

    PERIOD = 0.1
    MEMBERS_PERIOD = 1.0
    QUIET_WINDOW = 1.0   # seconds
    QUIET_SHARE = 0.02   # of one core

    def __init__(self, session, start):
        super().__init__(daemon=True)
        self.session, self.start_time = session, start
        self.samples = []  # (seconds since start, CPU seconds)
        self._halt = threading.Event()
        self._lock = threading.Lock()

    def run(self):
        members, members_at = [self.session], 0.0
        while not self._halt.is_set():
            if time.monotonic() - members_at >= self.MEMBERS_PERIOD:
                members, members_at = session_members(self.session), time.monotonic()
            sample = (time.monotonic() - self.start_time, cpu_seconds(members))
            with self._lock:
                self.samples.append(sample)
            self._halt.wait(self.PERIOD)

    def stop(self):
        self._halt.set()
        self.join()

    def _snapshot(self):
        with self._lock:
            return list(self.samples)

    def cpu_seconds(self):
        samples = self._snapshot()
        return samples[-1][1] if samples else 0.0

    def busy_share(self, over):
        """The share of one core used over the last `over` seconds."""
        samples = self._snapshot()
        if len(samples) < 2:
            return 1.0
        end_t, end_cpu = samples[-1]
        for t, cpu in reversed(samples):
            if end_t - t >= over:
                return (end_cpu - cpu) / (end_t - t)
        return 1.0

    def quiet_from(self, start):
        """When the first quiet second that began at or after start began; None
        while there is none."""
        return self._first_quiet([s for s in self._snapshot() if s[0] >= start], -math.inf)

    def quiet_since(self, not_before):
        """When the first quiet second began (CPU time grew by less than
        QUIET_SHARE of a core over QUIET_WINDOW seconds) among the quiet
        seconds that end at or after not_before; None while there is none."""
        return self._first_quiet(self._snapshot(), not_before)

    def _first_quiet(self, samples, ending_from):
        """The start of the first quiet second in samples that ends at or
        after ending_from; None while there is none."""
        j = 0
        for i, (t, cpu) in enumerate(samples):
            j = max(j, i + 1)
            while j < len(samples) and samples[j][0] - t < self.QUIET_WINDOW:
                j += 1
            if j >= len(samples):
                return None
            end_t, end_cpu = samples[j]
            if end_t >= ending_from and end_cpu - cpu < self.QUIET_SHARE * (end_t - t):
                return t
        return None
