"""Incremental, parallel jobs with a manifest of input hashes.

A job names its inputs (files and a recipe string) and the outputs it writes. It runs again only
when the hash of its inputs differs from the one the manifest recorded, or one of its outputs is
gone. The manifest is written after every run, so an interrupted bake redoes only what it lost.
"""

import concurrent.futures
import hashlib
import json
import os
import threading

# Raised by a job to fail the bake with a message that names the file and the reason.
class BakeError(Exception):
    pass


def hash_files(paths, recipe=""):
    digest = hashlib.sha256(recipe.encode())
    for path in sorted(paths):
        digest.update(path.encode() + b"\0")
        try:
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
        except FileNotFoundError:
            digest.update(b"<missing>")
    return digest.hexdigest()


class Job:
    def __init__(self, key, inputs, outputs, run, recipe=""):
        self.key = key
        self.inputs = list(inputs)
        self.outputs = list(outputs)
        self.run = run
        self.recipe = recipe


class Manifest:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        try:
            with open(path) as f:
                self.entries = json.load(f)
        except (FileNotFoundError, ValueError):
            self.entries = {}

    def up_to_date(self, job, digest):
        entry = self.entries.get(job.key)
        if not entry or entry.get("hash") != digest:
            return False
        return all(os.path.exists(p) for p in entry.get("outputs", []))

    def record(self, job, digest, outputs):
        with self.lock:
            self.entries[job.key] = {"hash": digest, "outputs": sorted(outputs)}

    def forget(self, key):
        with self.lock:
            self.entries.pop(key, None)

    def prune(self, keys):
        """Deletes what earlier bakes wrote for sources that are gone."""
        for key in sorted(set(self.entries) - set(keys)):
            for path in self.entries[key].get("outputs", []):
                if os.path.isfile(path):
                    os.remove(path)
                folder = os.path.dirname(path)
                while folder and os.path.isdir(folder) and not os.listdir(folder):
                    os.rmdir(folder)
                    folder = os.path.dirname(folder)
            del self.entries[key]

    def save(self):
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        tmp = self.path + ".tmp"
        with open(tmp, "w") as f:
            json.dump(self.entries, f, indent=1, sort_keys=True)
        os.replace(tmp, self.path)


def run_jobs(jobs, manifest, workers, log):
    """Runs the stale jobs on a pool; returns (ran, errors). A job's run() returns the outputs it
    wrote (or None for the declared ones)."""
    stale = []
    for job in jobs:
        digest = hash_files(job.inputs, job.recipe)
        if not manifest.up_to_date(job, digest):
            stale.append((job, digest))
    errors = []

    def execute(item):
        job, digest = item
        try:
            written = job.run()
        except BakeError as e:
            manifest.forget(job.key)
            return str(e)
        manifest.record(job, digest, written if written is not None else job.outputs)
        return None

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
        for message in pool.map(execute, stale):
            if message:
                errors.append(message)
    manifest.save()
    log(f"{len(stale)} of {len(jobs)} steps rebuilt")
    return len(stale), errors
