\name{diversity}
\alias{diversity}
\alias{print.tavo_diversity}
\title{Hill-number diversity by rarefaction and extrapolation}
\description{
Hill numbers of orders 0 (richness), 1 (exponential of Shannon entropy) and
2 (inverse Simpson) for rarefied and extrapolated sample sizes, the sample
coverage at every size, the asymptotic estimates and the coverage-based
values, each with a bootstrap standard error and interval: the analysis of
\code{tavo-cli diversity}, with its numbers.
}
\usage{
diversity(x, q = c(0, 1, 2), datatype = "abundance", size = NULL,
          endpoint = NULL, knots = 40, coverage = NULL, nboot = 200,
          conf = 0.95, seed = 0, per_sample = FALSE,
          common_coverage = FALSE, threads = NULL)

\method{print}{tavo_diversity}(x, ...)
}
\arguments{
  \item{x}{the data, in one of these forms:
    \itemize{
      \item a numeric vector of abundances: one assemblage;
      \item a matrix or data frame of counts, samples in rows and species in
        columns (vegan's layout): the samples pooled, or each its own
        assemblage with \code{per_sample = TRUE};
      \item a list of abundance vectors, one assemblage each (named by the
        list's names);
      \item with \code{datatype = "incidence_freq"}: a sampling-unit
        frequency vector (first the number of sampling units, then for each
        species the units it occurs in), or a list of them;
      \item with \code{datatype = "incidence_raw"}: a 0/1 matrix of sampling
        units (rows) by species (columns), or a list of them; any count
        above 0 is an incidence;
      \item the name of a file tavo reads (see \code{\link{read_table}}).
    }}
  \item{q}{the orders, from 0, 1 and 2.}
  \item{datatype}{\code{"abundance"}, \code{"incidence_freq"} or
    \code{"incidence_raw"}.}
  \item{size}{sizes (individuals, or sampling units) to evaluate instead of
    the knots; the sample size and its neighbours join them.}
  \item{endpoint}{the largest size; \code{NULL} is twice the sample.}
  \item{knots}{the number of sizes, spread below and above the sample.}
  \item{coverage}{coverage levels in (0, 1) for the coverage-based table;
    \code{NULL} for none.}
  \item{nboot}{bootstrap replicates; 0 leaves the interval columns
    \code{NA}.}
  \item{conf}{the confidence level of the intervals.}
  \item{seed}{the seed of tavo's random generator, a whole number from 0 to
    4294967295. The bootstrap draws from tavo's own generator, so
    \code{set.seed()} has no effect on the result; the same \code{seed}
    gives the same numbers.}
  \item{per_sample}{every sample (row) of a matrix is an assemblage of its
    own, as abundance data. Samples with fewer than 2 individuals are left
    out with a warning.}
  \item{common_coverage}{with several abundance assemblages: each is also
    evaluated at the least of their coverages at twice their size.}
  \item{threads}{the threads of the bootstrap; \code{NULL} for one per core.
    The numbers do not depend on it.}
  \item{...}{unused.}
}
\details{
The numbers are those of \code{tavo-cli diversity} on the same data with the
same options and seed, to the last digit of its CSV tables: a matrix given
here and the file it was written to give the same data frames
(\code{per_sample = TRUE} is \code{--per-sample}, \code{datatype =
"incidence_raw"} is \code{--data incidence}).

Several assemblages of abundance data (a list, or \code{per_sample = TRUE})
are analysed as \code{tavo-cli diversity --per-sample}: each draws its
replicates from a seed of its own, mixed from \code{seed} and its place.
Several incidence assemblages are analysed one by one with those same seeds.

An analysis tavo refuses (too few individuals or sampling units, an option
out of range, more memory than the machine has) is an R error with tavo's
message; tavo's warnings (richness extrapolated beyond twice the sample,
incidence data with fewer incidences than units) are R warnings. Ctrl+C
stops the analysis between samples.
}
\value{
An object of class \code{tavo_diversity}: a list of data frames with the
columns of tavo's CSV tables, each with a first column \code{assemblage}
when there are several assemblages.
  \item{curves}{\code{order, m, method, estimate, lower, upper, coverage,
    coverage_lower, coverage_upper}: a row per order and size,
    \code{method} one of \code{"rarefaction"}, \code{"observed"},
    \code{"extrapolation"}.}
  \item{asymptotic}{\code{order, observed, estimate, se, lower, upper}: a
    row per order and a row whose \code{order} is \code{"chao"}, with the
    analytic Chao1 (Chao2) estimate and its log-normal interval (so
    \code{order} is text in this table).}
  \item{coverage}{\code{order, target, m, method, estimate, lower, upper,
    coverage}: the diversity at each coverage level (\code{m} not rounded);
    \code{NULL} without coverage levels.}
  \item{summary}{\code{n} (individuals, or sampling units), \code{observed}
    species and sample \code{coverage} of each assemblage.}
Printing it shows tavo's summary of the analysis.
}
\seealso{\code{\link{autoplot.tavo_diversity}}, \code{\link{read_table}}}
\examples{
data(BCI, package = "vegan")
data(dune, package = "vegan")

# The 50 plots of the forest survey pooled, as abundance data.
d <- diversity(BCI, seed = 1)
d$asymptotic
head(d$curves)
d$summary

# As incidence data: the plots are the sampling units.
diversity(BCI > 0, datatype = "incidence_raw", nboot = 50)$asymptotic
diversity(c(nrow(BCI), colSums(BCI > 0)), datatype = "incidence_freq", nboot = 50)$summary

# Every meadow of dune on its own, compared at a common coverage.
meadows <- diversity(dune, q = 0, per_sample = TRUE, common_coverage = TRUE, nboot = 50)
head(meadows$coverage)

# Two assemblages as a named list of abundance vectors.
halves <- list(west = colSums(BCI[1:25, ]), east = colSums(BCI[26:50, ]))
diversity(halves, coverage = c(0.9, 0.95), nboot = 50)$coverage
}
