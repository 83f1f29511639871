"""The distance matrices of tavo-cli compare, read by scikit-bio as they are.

Usage: skbio_reads_matrices.py TAVO_CLI SURVEY
Exit status 77 (skipped) when scikit-bio is not installed.
"""
import os
import subprocess
import sys
import tempfile

try:
    from skbio import DistanceMatrix
    from skbio.stats.ordination import pcoa
except ImportError:
    print("scikit-bio is not installed: skipped")
    sys.exit(77)


def main():
    cli, survey = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([cli, "compare", survey, "--bootstrap", "0", "--out", "m",
                        "--measures", "morisita_horn,bray_curtis,horn"],
                       cwd=work, check=True, stdout=subprocess.DEVNULL)
        for measure in ("morisita_horn", "bray_curtis", "horn"):
            path = os.path.join(work, "m_%s.dist.tsv" % measure)
            dm = DistanceMatrix.read(path)
            with open(path) as f:
                ids = f.readline().rstrip("\n").split("\t")[1:]
            assert list(dm.ids) == ids, (measure, dm.ids)
            assert dm.shape == (len(ids), len(ids))
            assert (dm.data >= 0).all() and (dm.data <= 1).all()
            coordinates = pcoa(dm).samples
            assert coordinates.shape[0] == len(ids)
    print("read and ordinated 3 matrices")


main()
