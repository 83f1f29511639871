#!/usr/bin/python3
"""A simulated microbiome survey by treatment: a table of read counts
(samples by taxa, CSV) and its sample metadata (TSV, QIIME 2's layout).

Each treatment has a community of its own (richness and evenness differ);
each sample draws a sequencing depth and its reads from its treatment's
community, perturbed per sample, so that samples of one treatment differ
as replicates do. Fixed seed: the same files every time.

Usage: simulated_treatments.py TABLE.csv METADATA.tsv [SAMPLES]
"""

import sys

import numpy as np

TAXA = 400
# name, share of the samples, taxa present, log-normal spread of abundances
TREATMENTS = [
    ("control", 0.3, 320, 1.2),
    ("warming", 0.25, 240, 1.6),
    ("drought", 0.25, 160, 2.0),
    ("warming+drought", 0.2, 110, 2.4),
]


def community(rng, present, spread):
    weights = np.zeros(TAXA)
    taxa = rng.choice(TAXA, size=present, replace=False)
    weights[taxa] = rng.lognormal(0.0, spread, size=present)
    return weights / weights.sum()


def main():
    table, metadata = sys.argv[1], sys.argv[2]
    samples = int(sys.argv[3]) if len(sys.argv) > 3 else 600
    rng = np.random.default_rng(28)
    communities = [community(rng, present, spread) for _, _, present, spread in TREATMENTS]
    shares = np.array([share for _, share, _, _ in TREATMENTS])
    counts = np.round(shares * samples).astype(int)
    counts[-1] = samples - counts[:-1].sum()
    rows, groups = [], []
    for t, n in enumerate(counts):
        for _ in range(n):
            # Per-sample noise on the community: replicates are not copies.
            p = communities[t] * rng.gamma(2.0, 0.5, size=TAXA)
            depth = int(rng.integers(300, 2500))
            rows.append(rng.multinomial(depth, p / p.sum()))
            groups.append(TREATMENTS[t][0])
    order = rng.permutation(samples)  # treatments interleaved, as plates are
    with open(table, "w") as out:
        out.write("," + ",".join(f"otu{j + 1}" for j in range(TAXA)) + "\n")
        for k, i in enumerate(order):
            out.write(f"S{k + 1:04d}," + ",".join(map(str, rows[i])) + "\n")
    with open(metadata, "w") as out:
        out.write("sample-id\ttreatment\n#q2:types\tcategorical\n")
        for k, i in enumerate(order):
            out.write(f"S{k + 1:04d}\t{groups[i]}\n")


if __name__ == "__main__":
    main()
