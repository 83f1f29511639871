#!/usr/bin/python3
"""Writes a simulated amplicon table as BIOM 2.1, and a cut of its first
samples as BIOM 2.1 and as a CSV community table (samples in rows).

Every sample holds reads drawn log-uniformly between 5,000 and 100,000. Its
features are a few hundred to a few thousand of the whole table's, drawn
without replacement by their lognormal abundance over the community
(Gumbel top-k), then given a lognormal wobble of their own, and the reads
fall on them by a multinomial draw: most features are absent from most
samples, and every sample has a long tail of singletons, as amplicon
samples do. The table is written from its sparse columns (sample/matrix)
and rows (observation/matrix) and never held dense.

Run with Debian's interpreter (numpy, scipy and h5py):

    /usr/bin/python3 bench/make_biom_table.py OUT.biom [SAMPLES FEATURES SEED]
        [--cut N CUT.biom CUT.csv]
"""
import argparse
import datetime

import h5py
import numpy as np
import scipy.sparse

COMMUNITY_SPREAD = 2.5  # sd of ln abundance over the features
SAMPLE_SPREAD = 1.5  # sd of a feature's departure from it in a sample
FEATURES_PER_SAMPLE = (300, 3000)  # log-uniform
READS_PER_SAMPLE = (5000, 100000)  # log-uniform


def log_uniform(rng, bounds):
    low, high = np.log(bounds[0]), np.log(bounds[1])
    return int(round(np.exp(rng.uniform(low, high))))


def simulate(samples, features, seed):
    """The sample/matrix columns: indptr, indices (sorted per sample), data."""
    rng = np.random.default_rng(seed)
    log_abundance = COMMUNITY_SPREAD * rng.standard_normal(features)
    indptr = np.zeros(samples + 1, dtype=np.int64)
    indices, data = [], []
    for q in range(samples):
        k = log_uniform(rng, FEATURES_PER_SAMPLE)
        keys = log_abundance + rng.gumbel(size=features)
        present = np.argpartition(keys, -k)[-k:]
        shares = np.exp(log_abundance[present] + SAMPLE_SPREAD * rng.standard_normal(k))
        counts = rng.multinomial(log_uniform(rng, READS_PER_SAMPLE), shares / shares.sum())
        order = np.argsort(present)
        present, counts = present[order], counts[order]
        kept = counts > 0
        indices.append(present[kept].astype(np.int32))
        data.append(counts[kept].astype(np.float64))
        indptr[q + 1] = indptr[q] + int(kept.sum())
    return indptr, np.concatenate(indices), np.concatenate(data)


def write_ids(group, ids):
    group.create_dataset("ids", data=np.array(ids, dtype=object), dtype=h5py.string_dtype())
    group.create_group("metadata")
    group.create_group("group-metadata")


def write_matrix(group, matrix):
    m = group.create_group("matrix")
    m.create_dataset("data", data=matrix.data.astype(np.float64))
    m.create_dataset("indices", data=matrix.indices.astype(np.int32))
    m.create_dataset("indptr", data=matrix.indptr.astype(np.int32 if matrix.nnz < 2**31 else np.int64))


def write_biom(path, table, observation_ids, sample_ids):
    """table: features x samples, compressed sparse columns."""
    with h5py.File(path, "w") as f:
        f.attrs["id"] = "simulated amplicon table"
        f.attrs["type"] = "OTU table"
        f.attrs["format-url"] = "http://biom-format.org"
        f.attrs["format-version"] = np.array([2, 1], dtype=np.int32)
        f.attrs["generated-by"] = "tavo bench/make_biom_table.py"
        f.attrs["creation-date"] = datetime.datetime.now().isoformat()
        f.attrs["shape"] = np.array(table.shape, dtype=np.int32)
        f.attrs["nnz"] = np.int64(table.nnz)
        write_ids(f.create_group("observation"), observation_ids)
        write_matrix(f["observation"], table.tocsr())
        write_ids(f.create_group("sample"), sample_ids)
        write_matrix(f["sample"], table)


def write_csv(path, table, observation_ids, sample_ids):
    """Samples in rows, a header of feature ids; zeros written out."""
    with open(path, "w") as out:
        out.write("sample," + ",".join(observation_ids) + "\n")
        for q, name in enumerate(sample_ids):
            cells = ["0"] * table.shape[0]
            start, end = table.indptr[q], table.indptr[q + 1]
            for i, v in zip(table.indices[start:end], table.data[start:end]):
                cells[i] = str(int(v))
            out.write(name + "," + ",".join(cells) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("samples", nargs="?", type=int, default=20000)
    parser.add_argument("features", nargs="?", type=int, default=100000)
    parser.add_argument("seed", nargs="?", type=int, default=2024)
    parser.add_argument("--cut", nargs=3, metavar=("N", "CUT_BIOM", "CUT_CSV"))
    args = parser.parse_args()
    indptr, indices, data = simulate(args.samples, args.features, args.seed)
    table = scipy.sparse.csc_matrix((data, indices, indptr), shape=(args.features, args.samples))
    observation_ids = ["F%06d" % (i + 1) for i in range(args.features)]
    sample_ids = ["S%05d" % (q + 1) for q in range(args.samples)]
    write_biom(args.out, table, observation_ids, sample_ids)
    print("%s: %d samples x %d features, %d nonzero counts, %d reads"
          % (args.out, args.samples, args.features, table.nnz, int(data.sum())))
    if args.cut:
        n = int(args.cut[0])
        cut = table[:, :n].tocsc()
        write_biom(args.cut[1], cut, observation_ids, sample_ids[:n])
        write_csv(args.cut[2], cut, observation_ids, sample_ids[:n])
        print("%s, %s: the first %d samples" % (args.cut[1], args.cut[2], n))


if __name__ == "__main__":
    main()
