\name{compare}
\alias{compare}
\alias{print.tavo_compare}
\title{Shared species and similarity of assemblages, allowing for unseen species}
\description{
Every pair of assemblages gets the shared species (with an analytic
interval), observed and estimated Sørensen and Jaccard, Chao's
abundance-based Jaccard and Sørensen, Horn, Morisita-Horn, regional overlap
and Bray-Curtis, each observed and estimated with a bootstrap standard error
and interval; three or more assemblages also get the measures of all of them
together: the comparison of \code{tavo-cli compare}, with its numbers.
}
\usage{
compare(x, datatype = c("abundance", "incidence"), measures = "morisita_horn",
        nboot = NULL, conf = 0.95, seed = 0, observed = FALSE, threads = NULL,
        metadata = NULL, assemblage_by = NULL)

\method{print}{tavo_compare}(x, ...)
}
\arguments{
  \item{x}{a matrix or data frame of counts, samples in rows and species in
    columns (vegan's layout), every sample an assemblage; a list of abundance
    vectors, one assemblage each; or the name of a file tavo reads (see
    \code{\link{read_table}}).}
  \item{datatype}{\code{"abundance"}: every sample (or group of samples) an
    assemblage, a group's counts pooled; \code{"incidence"}: a group's
    samples are its sampling units (so incidence data need
    \code{assemblage_by}).}
  \item{measures}{the measures whose distances are returned: \code{"all"}
    or names from \code{shared_species, shared_species_bc, sorensen,
    jaccard, chao_sorensen, chao_jaccard, horn, horn_size_weighted,
    shannon_absolute, morisita_horn, regional_overlap,
    morisita_horn_absolute, regional_overlap_absolute, bray_curtis}. The
    table holds every measure, or above 100 assemblages these only.}
  \item{nboot}{bootstrap replicates; 0 leaves the intervals of the
    similarities \code{NA}. \code{NULL} is 200, and 0 above 100
    assemblages.}
  \item{conf}{the confidence level of the intervals.}
  \item{seed}{the seed of tavo's random generator, a whole number from 0 to
    4294967295; \code{set.seed()} has no effect on the result.}
  \item{observed}{distances of the observed values instead of the
    estimates.}
  \item{threads}{the threads to compute with; \code{NULL} for one per core.
    The numbers do not depend on it.}
  \item{metadata}{a data frame whose row names are the samples' names, or
    the name of a sample metadata file (a CSV or TSV whose first column
    holds them).}
  \item{assemblage_by}{with \code{metadata}: the column whose values group
    the samples, each value one assemblage.}
  \item{...}{unused.}
}
\details{
The numbers are those of \code{tavo-cli compare} on the same data with the
same options and seed, to the last digit of its files. A comparison tavo
refuses (one assemblage only, an empty one, fewer than 2 individuals or
sampling units) is an R error with tavo's message; its notes (samples left
out by the metadata, the bootstrap turned off for many assemblages) are
warnings.
}
\value{
An object of class \code{tavo_compare}, a list of
  \item{table}{the tidy data frame of \code{_beta.csv}:
    \code{assemblage_1, assemblage_2, measure, order, observed, estimate,
    se, lower, upper}, the rows of all assemblages together with the ids
    \code{"*"}.}
  \item{dist}{per asked similarity, a \code{dist} object of the distances
    1 - estimate (or 1 - observed), labelled by the assemblages.}
Printing it shows tavo's summary.
}
\seealso{\code{\link{diversity}}, \code{\link{read_table}}}
\examples{
data(dune, package = "vegan")
data(dune.env, package = "vegan")

# Six meadows, every pair.
cmp <- compare(dune[1:6, ], measures = c("sorensen", "morisita_horn"), nboot = 50)
cmp
head(cmp$table)
cmp$dist$morisita_horn
hclust(cmp$dist$morisita_horn)

# The meadows grouped by management, as incidence data: each meadow a
# sampling unit of its group.
by_management <- compare(dune, datatype = "incidence", measures = "sorensen",
                         nboot = 20, metadata = dune.env,
                         assemblage_by = "Management")
by_management$dist$sorensen
}
