"""Services the end-to-end tests start for themselves: a private D-Bus session bus with the
accessibility bus (what screen readers read), and a PulseAudio server with a null sink whose monitor
records exactly what was played."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from harness import wait_for


def _stop(process):
    if process and process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class AccessibilityBus:
    """dbus-daemon, at-spi-bus-launcher and at-spi2-registryd, private to one test module. The program
    must run on xcb with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and without AT_SPI_BUS_ADDRESS."""

    def __init__(self, display):
        self.processes = []
        self.dbus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.dbus.stdout.readline().strip()
        env = self.env(DISPLAY=display)
        self.processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.3)
        self.processes.append(subprocess.Popen(["/usr/libexec/at-spi2-registryd"], env=env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def env(self, **extra):
        env = dict(os.environ)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        env.update(extra)
        return env

    def stop(self):
        for process in reversed(self.processes):
            _stop(process)
        _stop(self.dbus)


class SoundServer:
    """A private PulseAudio server whose default sink is a null sink. The sink is kept busy with
    silence, because a null sink's monitor records nothing while nothing plays."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tavelin-pulse-")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.dir, PULSE_RUNTIME_PATH=os.path.join(self.dir, "pulse"),
                        HOME=self.dir)
        self.env.pop("PULSE_SERVER", None)
        self.server = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--system=false",
                                        "--disallow-exit", "-L", "module-native-protocol-unix",
                                        "-L", "module-null-sink sink_name=auto_null",
                                        "-L", "module-always-sink"],
                                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0, 15,
                 "the sound server")
        subprocess.run(["pactl", "set-default-sink", "auto_null"], env=self.env, capture_output=True)
        self.silence = subprocess.Popen(["pacat", "--raw", "--rate=44100", "--channels=1", "--format=s16le",
                                         "/dev/zero"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.recorder = None

    def start_recording(self, path):
        self.recording = path
        self.recorder = subprocess.Popen(["parec", "--latency-msec=20", "-d", "auto_null.monitor", "--rate=44100",
                                          "--channels=1", "--format=s16le", path], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 10, "the recorder to run")

    def stop_recording(self):
        _stop(self.recorder)
        self.recorder = None
        with open(self.recording, "rb") as f:
            return f.read()

    def stop(self):
        _stop(self.recorder)
        _stop(self.silence)
        _stop(self.server)
        shutil.rmtree(self.dir, ignore_errors=True)
