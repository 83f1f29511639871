\name{read_table}
\alias{read_table}
\title{Read a survey file as tavo reads it}
\description{
Reads a matrix file (\code{.prn}) or a community table (\code{.csv},
\code{.tsv}, \code{.txt}) into an integer matrix of counts, one row per
sample and one column per species, named as the file names them.
}
\usage{
read_table(path, species_in_rows = FALSE, na_as_zero = FALSE)
}
\arguments{
  \item{path}{the file name; its ending (any case) decides the format.}
  \item{species_in_rows}{a community table whose rows are species and
    columns samples.}
  \item{na_as_zero}{read the empty and \code{NA} cells of a community table
    as 0 (with a warning saying how many) instead of refusing them.}
}
\details{
A file tavo refuses is an R error with tavo's reason, naming the line and
column of a bad cell. A vector file (\code{.vec}) holds sample sizes and
relative abundances rather than counts per sample: it is refused here, while
\code{accumulate()} takes its path as it is. Every function of the package
that takes data also takes a file name directly.
}
\value{
An integer matrix (samples x species) with the attribute \code{title}: line
1 of a matrix file, or the file name of a table. The row and column names
are those of the file, \code{NULL} where it names none.
}
\seealso{\code{\link{diversity}}}
\examples{
data(dune, package = "vegan")
path <- tempfile(fileext = ".csv")
write.csv(dune, path)
counts <- read_table(path)
dim(counts)
all(counts == as.matrix(dune))
head(colnames(counts))
}
