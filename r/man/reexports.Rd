\docType{import}
\name{reexports}
\alias{reexports}
\alias{autoplot}
\title{Objects exported from other packages}
\description{
These objects are imported from other packages. Follow the links below to
see their documentation.
\describe{
  \item{ggplot2}{\code{\link[ggplot2]{autoplot}}}
}}
\keyword{internal}
