"""The kill tool's reading of the save trace: whole actions pass, half-done ones are named."""

import hashlib
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import killrun  # noqa: E402


def line(event, tables, resources):
    """A trace line as the game writes it; `tables` maps a table to (its content, rows)."""
    digest = hashlib.sha256(repr((tables, resources)).encode()).hexdigest()
    table_part = "".join(
        f" {name}={hashlib.sha256(content.encode()).hexdigest()[:12]}:{rows}"
        for name, (content, rows) in sorted(tables.items()))
    resource_part = "".join(f" {r}={amount}" for r, amount in sorted(resources.items()))
    return f"corvane: [save] {event} {digest} tables{table_part} resources{resource_part}"


# The island before each case: a hut with its rent of 21 gold waiting, 540 gold, 10 wood.
HUT_WAITS = {"u_object": ("hut idle", 1), "object_drop": ("hut rent 21", 1),
             "u_quest": ("collect 0 of 1", 1), "u_resource": ("", 2), "u_stat_gen": ("", 0)}
GOLD, WOOD = 1, 2
BEFORE = {GOLD: 540, WOOD: 10}


def state(base=HUT_WAITS, **tables):
    merged = dict(base)
    merged.update({name.replace("__", "_"): value for name, value in tables.items()})
    return merged


COLLECTED = state(object_drop=("", 0), u_quest=("collect 1 of 1", 1), u_resource=("561", 2))
DEAL_PAID = state(u_resource=("paid", 2), u_stat__gen=("hard spend", 1))
DEAL_STARTED = state(DEAL_PAID, u_object=("hut at work", 1))


class CommitChecks(unittest.TestCase):
    CASES = [
        # (what, [(tables, resources) of each commit after the opening], the problem or None)
        ("a collect in one commit", [(COLLECTED, {GOLD: 561, WOOD: 10})], None),
        ("a collect credited, its rent removed a frame later",
         [(state(u_resource=("561", 2)), {GOLD: 561, WOOD: 10}),
          (COLLECTED, {GOLD: 561, WOOD: 10})], "credited with nothing given up"),
        ("a rent removed and never credited",
         [(state(object_drop=("", 0), u_quest=("collect 1 of 1", 1)), BEFORE)],
         "never credited"),
        ("a deal paid and started in one commit", [(DEAL_STARTED, {GOLD: 500, WOOD: 10})], None),
        ("a deal paid, started a frame later",
         [(DEAL_PAID, {GOLD: 500, WOOD: 10}), (DEAL_STARTED, {GOLD: 500, WOOD: 10})],
         "paid with nothing to show"),
        ("missing wood bought for crystals alone",
         [(state(u_resource=("bought", 2)), {GOLD: 530, WOOD: 20})], None),
        ("nothing of the resources changed", [(state(u_quest=("seen", 1)), BEFORE)], None),
    ]

    def test_each_commit_must_leave_whole_actions(self):
        for what, commits, problem in self.CASES:
            with self.subTest(what):
                log = [line("open", HUT_WAITS, BEFORE)]
                log += [line("commit", tables, amounts) for tables, amounts in commits]
                checked = killrun.CommitLog()
                checked.read("\n".join(log), 0)
                self.assertEqual(checked.commits, len(commits))
                if problem is None:
                    self.assertEqual(checked.problems, [])
                else:
                    # The first commit that leaves the action half done is named.
                    self.assertTrue(checked.problems)
                    self.assertIn(problem, checked.problems[0])

    def test_a_start_must_find_one_of_the_last_two_commits(self):
        first, second, third = (line("commit", state(u_quest=(f"step {n}", 1)), BEFORE)
                                for n in range(3))
        for found, problems in [(second, 0), (third, 0), (first, 1)]:
            with self.subTest(found=found[-20:]):
                checked = killrun.CommitLog()
                checked.read("\n".join([line("open", HUT_WAITS, BEFORE), first, second, third]), 0)
                checked.read(found.replace("commit", "open"), 1)
                self.assertEqual(len(checked.problems), problems, checked.problems)


if __name__ == "__main__":
    unittest.main()
