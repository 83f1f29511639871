\name{autoplot.tavo_diversity}
\alias{autoplot.tavo_diversity}
\alias{plot.tavo_diversity}
\title{Pictures of a diversity analysis}
\description{
The three pictures of \code{tavo-cli diversity --plot-kind}, drawn with
ggplot2: diversity against the sample size, diversity against the sample
coverage, and the sample coverage against the size (completeness).
}
\usage{
\method{autoplot}{tavo_diversity}(object, type = c("size", "coverage", "completeness"), ...)

\method{plot}{tavo_diversity}(x, type = c("size", "coverage", "completeness"), ...)
}
\arguments{
  \item{object, x}{the result of \code{\link{diversity}}.}
  \item{type}{\code{"size"}: diversity by the number of individuals (or
    sampling units) up to the endpoint; \code{"coverage"}: diversity by the
    coverage reached at each size, to compare surveys of unequal
    completeness; \code{"completeness"}: sample coverage by size.}
  \item{...}{unused.}
}
\details{
Each order has a colour of its own; with several assemblages each
assemblage has one, with a panel per order. The rarefied part of a curve is
a solid line, the extrapolated part dashed, the survey itself a point, and
the shaded band the confidence interval (none without bootstrap
replicates).
}
\value{\code{autoplot} returns the ggplot object; \code{plot} prints it and
returns \code{x} invisibly.}
\examples{
data(BCI, package = "vegan")
d <- diversity(BCI, nboot = 50)
autoplot(d)
plot(d, type = "completeness")

data(dune, package = "vegan")
meadows <- diversity(dune[1:4, ], q = c(0, 1), per_sample = TRUE, nboot = 20)
autoplot(meadows, type = "coverage")
}
