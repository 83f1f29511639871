#!/usr/bin/env python3
"""Writes meadow_survey.prn, the example survey that ships with tavo.

A simulated field survey: 40 quadrats laid along a moisture gradient, in
which 150 plant species were counted. It is made to look like real data,
so that the estimators have something to do:

* Species abundances follow a lognormal distribution (Preston 1948): a few
  common species, many rare ones, and some singletons and doubletons.
* Each species has a niche along the gradient (a Gaussian response with its
  own optimum and breadth), so species turn over from quadrat to quadrat and
  the accumulation curve keeps rising.
* Within its niche a species is aggregated: counts per quadrat are negative
  binomial (a gamma-Poisson mixture) with clumping parameter k = 0.7.
* Every species is recorded at least once (a survey lists the species it
  saw), so the matrix has no empty column.

The output is a matrix file: line 1 a title, line 2 the number of species
and of samples, then one line per quadrat with the count of every species.
The seed is fixed, so running the script again gives the same file.

Usage: python3 make_meadow_survey.py [OUTPUT]   (default: meadow_survey.prn
beside this script)
"""

import math
import os
import random
import sys

SPECIES = 150
QUADRATS = 40
SEED = 20240611
LOG_MEAN = 2.0  # natural-log mean of a species' expected total count
LOG_SD = 1.6  # natural-log spread: a lognormal of realistic width
CLUMPING_K = 0.7  # negative-binomial k: small values mean strong aggregation


def poisson(rng, mean):
    """Poisson deviate; large means are split into parts of at most 30,
    since a sum of independent Poisson counts is Poisson."""
    count = 0
    while mean > 30.0:
        count += poisson(rng, 30.0)
        mean -= 30.0
    limit = math.exp(-mean)
    product = rng.random()
    while product > limit:
        count += 1
        product *= rng.random()
    return count


def negative_binomial(rng, mean, k):
    """Gamma-Poisson mixture: mean `mean`, variance mean + mean^2 / k."""
    if mean <= 0.0:
        return 0
    return poisson(rng, rng.gammavariate(k, mean / k))


def niche_weights(rng, positions):
    """Share of a species' individuals expected in each quadrat."""
    optimum = rng.uniform(-0.1, 1.1)
    breadth = rng.uniform(0.12, 0.5)
    raw = [math.exp(-((x - optimum) ** 2) / (2.0 * breadth**2)) for x in positions]
    total = sum(raw)
    return [w / total for w in raw]


def simulate(rng):
    positions = [q / (QUADRATS - 1) for q in range(QUADRATS)]
    table = [[0] * SPECIES for _ in range(QUADRATS)]
    for s in range(SPECIES):
        expected_total = math.exp(rng.gauss(LOG_MEAN, LOG_SD))
        weights = niche_weights(rng, positions)
        for q in range(QUADRATS):
            table[q][s] = negative_binomial(rng, expected_total * weights[q], CLUMPING_K)
        if all(table[q][s] == 0 for q in range(QUADRATS)):
            # Seen once, where its niche puts it most likely.
            best = max(range(QUADRATS), key=lambda q: weights[q])
            table[best][s] = 1
    return table


def write_matrix(path, table):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("Meadow survey: 40 quadrats along a moisture gradient, 150 species (simulated)\n")
        out.write(f"{SPECIES} {QUADRATS}\n")
        for row in table:
            out.write(" ".join(str(n) for n in row) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "meadow_survey.prn")
    table = simulate(random.Random(SEED))
    write_matrix(path, table)
    total = sum(map(sum, table))
    singletons = sum(1 for s in range(SPECIES) if sum(row[s] for row in table) == 1)
    print(f"{path}: {QUADRATS} quadrats, {SPECIES} species, {total} individuals, "
          f"{singletons} singletons")


if __name__ == "__main__":
    main()
