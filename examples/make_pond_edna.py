#!/usr/bin/env python3
"""Writes pond_edna.csv, the example of a survey read sample by sample.

A simulated environmental-DNA survey: water from 8 ponds, each sample
sequenced to its own depth (1,500 to 20,000 reads), the reads assigned to
400 taxa of the region. Each pond is a community of its own, the way such
surveys are analysed: every pond holds a share of the regional taxa, with
lognormal abundances (a few taxa give most reads, many give one or two),
and its reads are a multinomial draw of its depth from them. Deeper ponds
find more of their rare taxa, so the ponds must be compared at equal
coverage rather than equal depth.

The output is a community table as pandas writes it: a header row of taxon
names after an empty first cell, then one row per pond, its name first.
The seed is fixed, so running the script again gives the same file.

Usage: python3 make_pond_edna.py [OUTPUT]   (default: pond_edna.csv beside
this script)
"""

import math
import os
import random
import sys

TAXA = 400
SEED = 20261215
# Name, depth in reads, share of the regional taxa present, lognormal spread.
PONDS = [
    ("alder_pond", 20000, 0.55, 3.0),
    ("beaver_dam", 12000, 0.40, 2.8),
    ("clay_pit", 3000, 0.30, 2.5),
    ("dune_slack", 1500, 0.35, 3.2),
    ("fen_pool", 9000, 0.60, 2.6),
    ("gravel_pit", 4500, 0.25, 3.4),
    ("mill_pond", 16000, 0.45, 3.0),
    ("reed_bed", 6000, 0.50, 2.7),
]


def pond_counts(rng, depth, share, spread):
    """The reads of one pond: its taxa, their weights, a multinomial draw."""
    weights = [
        math.exp(rng.gauss(0.0, spread)) if rng.random() < share else 0.0
        for _ in range(TAXA)
    ]
    counts = [0] * TAXA
    for taxon in rng.choices(range(TAXA), weights=weights, k=depth):
        counts[taxon] += 1
    return counts


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "pond_edna.csv")
    rng = random.Random(SEED)
    rows = [(name, pond_counts(rng, depth, share, spread))
            for name, depth, share, spread in PONDS]
    with open(output, "w", newline="\n") as out:
        out.write("," + ",".join(f"taxon_{t + 1:03d}" for t in range(TAXA)) + "\n")
        for name, counts in rows:
            out.write(name + "," + ",".join(str(c) for c in counts) + "\n")


if __name__ == "__main__":
    main()
