\name{accumulate}
\alias{accumulate}
\alias{print.tavo_accumulation}
\title{Randomized species accumulation with richness estimators}
\description{
The job of \code{tavo-cli run}: runs of a null model over the data, each
walking the species-accumulation curve sample by sample with the richness
estimators (Chao1/2, ACE/ICE, jackknives, bootstrap, lognormal, Fisher's
alpha), the fits to the mean curve and the statistics over the runs; the
\code{.out} and \code{.sum} reports as data frames, and the seed the next
job continues from.
}
\usage{
accumulate(x, runs = 1, seed = 0, shuffle_samples = FALSE,
           shuffle_individuals = c("none", "retain", "iid", "patchy",
                                   "aggregated", "exchangeable"),
           patchiness = 0, nb_k = 1, with_replacement = TRUE, cutoff = 10,
           f3f5f6 = TRUE, mm_fitted = TRUE,
           ace_method = c("recalc-both", "simple", "recalc-c", "recalc-cv"),
           interpolate = TRUE, separate_files = FALSE, summary_file = TRUE,
           shuffle_only_pooled = FALSE, incidences_only = FALSE,
           force_inds = 0, save_other_files = FALSE, curve_csv = FALSE,
           out = "temp", threads = NULL, write_reports = NULL)

\method{print}{tavo_accumulation}(x, ...)
}
\arguments{
  \item{x}{a matrix or data frame of counts (samples in rows, species in
    columns), or the name of a file tavo reads, vector files (\code{.vec})
    included. A matrix is named in the reports by the expression given.}
  \item{runs}{the number of runs (\code{--runs}); below 1 makes one.}
  \item{seed}{the seed of tavo's generator, 0 to 4294967295
    (\code{--seed}). The runs draw from tavo's own generator, so
    \code{set.seed()} has no effect; the same seed gives the same reports.}
  \item{shuffle_samples}{shuffle the order of the samples
    (\code{--shuffle-samples}).}
  \item{shuffle_individuals}{shuffle the individuals among the samples by
    this null model (\code{--shuffle-individuals}); \code{"none"} keeps
    them where they are.}
  \item{patchiness, nb_k}{p of the patchy model and k of the aggregated one
    (\code{--patchiness}, \code{--nb-k}).}
  \item{with_replacement}{resample individuals with replacement;
    \code{FALSE} is \code{--without-replacement}.}
  \item{cutoff}{the rare/infrequent cutoff, at least 5 (\code{--cutoff}).}
  \item{f3f5f6, mm_fitted}{compute the F3, F5 and F6 estimators, and the
    fitted Michaelis-Menten one (\code{--no-f3f5f6}, \code{--no-mm-fitted}
    when \code{FALSE}).}
  \item{ace_method}{the ACE/ICE method (\code{--ace-method}).}
  \item{interpolate}{interpolate between jackknife orders
    (\code{--no-interpolate} when \code{FALSE}).}
  \item{separate_files}{a report for each run (\code{--separate-files}).}
  \item{summary_file}{make the \code{.sum} report (\code{--no-summary} when
    \code{FALSE}).}
  \item{shuffle_only_pooled, incidences_only}{\code{--shuffle-only-pooled},
    \code{--incidences-only}.}
  \item{force_inds}{force the number of individuals; 0 is off
    (\code{--force-inds}).}
  \item{save_other_files, curve_csv}{with \code{write_reports}: also write
    \code{shuf.prn}, and the tidy curve table \code{OUT<f>_curve.csv}
    (\code{--save-other-files}, \code{--csv}).}
  \item{out}{the base name of the reports (\code{--out}).}
  \item{threads}{the threads of the job; \code{NULL} for one per core. Any
    number gives the same reports.}
  \item{write_reports}{\code{NULL} (nothing is written), \code{TRUE} (the
    working directory) or a folder: the reports are written there, byte for
    byte the files \code{tavo-cli run} writes for the same job.}
  \item{...}{unused.}
}
\details{
Settings tavo refuses (a cutoff below 5, a patchiness outside [0, 1], ...)
are an R error with tavo's message, before any run. Ctrl+C stops the job
between runs; nothing is then written or returned.
}
\value{
An object of class \code{tavo_accumulation}, a list of
  \item{out}{the rows of the \code{.out} report, one per number of samples
    pooled, under its column names (\code{Samples}, \code{Sobs},
    \code{Chao1}, ...), with full precision where the file prints ten
    characters, and \code{NaN} where it prints -1 for a value that is not a
    number;}
  \item{sum}{the rows of the \code{.sum} report: \code{Method},
    \code{RMean}, \code{RVar}, \code{RDev}, \code{RPDev}, \code{RPOver},
    \code{QPClose} (\code{NA} where the file prints NA or nothing);}
  \item{next_seed}{the generator's state after the job: the seed a next job
    continues the sequence from.}
With \code{separate_files}, \code{out} and \code{sum} hold the rows of every
report with a first column \code{file}, its number. Printing the object
shows the (last) \code{.sum} report and the next seed.
}
\seealso{\code{\link{diversity}}}
\examples{
data(dune, package = "vegan")
a <- accumulate(dune, runs = 20, shuffle_samples = TRUE, seed = 7)
a
a$out[, c("Sobs", "Chao1", "Jack1")]
# The next job continues the sequence of random numbers.
b <- accumulate(dune, runs = 20, shuffle_samples = TRUE, seed = a$next_seed)

# The reports of tavo-cli run, written into a folder.
folder <- tempfile()
dir.create(folder)
accumulate(dune, runs = 5, shuffle_samples = TRUE, write_reports = folder)
list.files(folder)
}
